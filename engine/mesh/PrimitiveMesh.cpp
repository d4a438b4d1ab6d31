/*
 * Turns the kind and size fields into a mesh for the MeshFilter on the same object; activation
 * calls Build only while that filter is empty, whereas a direct call replaces whatever mesh it
 * holds.
 */
#include "engine/mesh/PrimitiveMesh.h"

#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Primitives.h"

namespace engine {

void PrimitiveMesh::Build() {
  auto* filter = GetComponent<MeshFilter>();
  if (!filter) return;
  filter->sharedMesh(kind == PrimitiveKind::Plane ? Primitives::Plane({size.x, size.z}) : Primitives::Box(size));
}

void PrimitiveMesh::internalActiveChanged() {
  auto* filter = GetComponent<MeshFilter>();
  if (gameObject()->activeInHierarchy() && filter && !filter->sharedMesh()) Build();
}

KELVOR_REGISTER(PrimitiveMesh) {
  RegisterEnum<PrimitiveKind>("PrimitiveKind", {{"Box", PrimitiveKind::Box}, {"Plane", PrimitiveKind::Plane}});
  r.Field("kind", &PrimitiveMesh::kind).Field("size", &PrimitiveMesh::size);
}

}  // namespace engine
