#pragma once
// Holds the mesh an object shows (drawn by a MeshRenderer beside it). The mesh
// is shared; sharedMesh() hands out the shared copy, mesh() makes this object's
// own copy on first use so edits do not change other objects.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/mesh/Mesh.h"

namespace engine {

class MeshFilter : public Component {
  KELVOR_TYPE(MeshFilter, Component)

 public:
  const MeshPtr& sharedMesh() const { return mesh_; }
  void sharedMesh(MeshPtr m) {
    mesh_ = std::move(m);
    owned_ = false;
  }
  // This object's own mesh (copied from the shared one on first call).
  Mesh& mesh();

  // Asset path of the mesh when it came from a model file (for scene data).
  std::string meshPath;

 private:
  MeshPtr mesh_;
  bool owned_ = false;
};

}  // namespace engine
