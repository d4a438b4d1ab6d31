/*
 * Gathers mesh and transform pairs from an object or its subtree and turns them into one text
 * file. Export builds the list, MeshesToFile opens the file and writes the header line, and
 * MeshToString2 returns the text of one mesh at a time. The three static counters link these
 * calls: they are zeroed at the start of a file and moved on after each mesh. They are shared by
 * every instance, so two exports must not overlap.
 */
#include "tools/dev/SaveMesh.h"

#include <fstream>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

int SaveMesh::vertexOffset = 0;
int SaveMesh::normalOffset = 0;
int SaveMesh::uvOffset = 0;

namespace {
std::string Num(float v) { return engine::ToString(v); }
}  // namespace

std::optional<SaveMesh::MeshData> SaveMesh::MeshData::InitMeshData(engine::GameObject* object) {
  if (!object) return std::nullopt;
  // The engine has no skinned meshes: a model's parts are mesh filters.
  if (auto* f = object->GetComponent<engine::MeshFilter>()) return MeshData{f->transform(), f->sharedMesh()};
  return std::nullopt;
}

std::vector<SaveMesh::MeshData> SaveMesh::MeshData::InitMeshDataList(engine::GameObject* object, bool includeInactive) {
  std::vector<MeshData> out;
  if (!object) return out;
  for (auto* f : object->GetComponentsInChildren<engine::MeshFilter>(includeInactive))
    out.push_back(MeshData{f->transform(), f->sharedMesh()});
  return out;
}

void SaveMesh::Clear() { vertexOffset = normalOffset = uvOffset = 0; }

bool SaveMesh::MeshesToFile(const MeshData& meshData, const std::string& path) {
  // Naming the vector type selects the list overload; passing meshData on as it is would call this
  // same method again.
  return MeshesToFile(std::vector<MeshData>{meshData}, path);
}

bool SaveMesh::MeshesToFile(const std::vector<MeshData>& meshDataList, const std::string& path) {
  // The counters still hold the totals of the previous export, and the new file's indices have to
  // start from 1 again.
  Clear();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    engine::Debug::LogError(engine::Format("SaveMesh: cannot write \"{0}\"", path));
    return false;
  }
  out << "mtllib ./" << path << ".mtl\n";
  for (const MeshData& d : meshDataList) out << MeshToString2(d);
  // Closing flushes what the stream still buffers, so a late write error shows up only after this
  // call; the test has to follow it.
  out.close();
  if (!out) {
    engine::Debug::LogError(engine::Format("SaveMesh: writing \"{0}\" failed", path));
    return false;
  }
  return true;
}

std::string SaveMesh::MeshToString2(const MeshData& meshData) {
  // A pair without a transform or mesh gives empty text and leaves the counters alone, so the
  // meshes after it keep correct indices.
  if (!meshData.targetTranform || !meshData.targetMesh) return {};
  const engine::Transform* t = meshData.targetTranform.get();
  const engine::Mesh& m = *meshData.targetMesh;
  std::string s;
  s += "g " + t->gameObject()->name() + "\n";
  for (const glm::vec3& v : m.vertices) {
    glm::vec3 w = t->TransformPoint(v);
    s += "v " + Num(-w.x) + " " + Num(w.y) + " " + Num(w.z) + "\n";
  }
  s += "\n";
  for (const glm::vec3& n : m.normals) {
    glm::vec3 w = t->TransformDirection(n);
    s += "vn " + Num(w.x) + " " + Num(w.y) + " " + Num(w.z) + "\n";
  }
  s += "\n";
  for (const glm::vec2& uv : m.uv) s += "vt " + Num(uv.x) + " " + Num(uv.y) + "\n";
  // An object without a renderer, or with fewer materials than sub-meshes,
  // gets the name "default" for the missing ones, so every face keeps a group.
  const auto* renderer = t->gameObject()->GetComponent<engine::MeshRenderer>();
  for (int sub = 0; sub < m.subMeshCount(); ++sub) {
    const engine::Material* mat = renderer ? renderer->MaterialFor(sub) : nullptr;
    const std::string name = mat ? mat->gameObject()->name() : "default";
    s += "\nusemtl " + name + "\nusemap " + name + "\n";
    const auto& tris = m.GetTriangles(sub);
    // Mesh indices start at 0 in every mesh. If the first mesh has 24 vertices, vertex 0 of the
    // second becomes 0 + 24 + 1 = 25. Each list has its own offset because the lengths may differ.
    auto corner = [&](uint32_t x) {
      return engine::ToString(static_cast<int64_t>(x) + vertexOffset + 1) + "/" +
             engine::ToString(static_cast<int64_t>(x) + uvOffset + 1) + "/" +
             engine::ToString(static_cast<int64_t>(x) + normalOffset + 1);
    };
    // An incomplete triple at the end is dropped. In the first mesh, triangle 0, 1, 2 is written
    // as "f 2/2/2 1/1/1 3/3/3".
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
      s += "f " + corner(tris[i + 1]) + " " + corner(tris[i]) + " " + corner(tris[i + 2]) + "\n";
  }
  // The offsets move only after all sub-meshes are written, since corner reads them for every face
  // of this mesh.
  vertexOffset += static_cast<int>(m.vertices.size());
  normalOffset += static_cast<int>(m.normals.size());
  uvOffset += static_cast<int>(m.uv.size());
  return s;
}

bool SaveMesh::Export(const std::string& path) {
  std::vector<MeshData> list;
  // includeInactive counts only together with includeChild. If no mesh is found, the list stays
  // empty and the file holds just its header line.
  if (includeChild) {
    list = MeshData::InitMeshDataList(gameObject(), includeInactive);
  } else if (auto d = MeshData::InitMeshData(gameObject())) {
    list.push_back(*d);
  }
  return MeshesToFile(list, path);
}

KELVOR_REGISTER(SaveMesh) {
  r.Field("includeChild", &SaveMesh::includeChild).Field("includeInactive", &SaveMesh::includeInactive);
}
