#pragma once
// Holds the mesh an object shows (drawn by a MeshRenderer beside it). The mesh
// is shared; sharedMesh() hands out the shared copy, mesh() makes this object's
// own copy on first use so edits do not change other objects.
//
// A filter read from data (a scene, or a copy of an object) has only its
// meshPath ("Truck#TruckArm": the mesh of a model file); its mesh is found
// through the path resolver that the model facility sets, on first use.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/mesh/Mesh.h"

namespace engine {

class MeshFilter : public Component {
  KELVOR_TYPE(MeshFilter, Component)

 public:
  const MeshPtr& sharedMesh() const {
    if (!mesh_ && !meshPath.empty() && meshPath != resolvedPath_) resolve();
    return mesh_;
  }
  // Null drops the mesh: the next read resolves meshPath again (also when
  // the path is the one resolved before).
  void sharedMesh(MeshPtr m) {
    mesh_ = std::move(m);
    owned_ = false;
    if (!mesh_) resolvedPath_.clear();
  }
  // This object's own mesh (copied from the shared one on first call).
  Mesh& mesh();

  // Asset path of the mesh when it came from a model file (for scene data).
  std::string meshPath;

  // Finds the mesh of a meshPath (null when there is none; it logs why).
  using PathResolver = std::function<MeshPtr(const std::string& meshPath)>;
  static void SetPathResolver(PathResolver resolver);

 private:
  void resolve() const;
  mutable MeshPtr mesh_;
  mutable std::string resolvedPath_;  // the path last tried, so a bad one is tried once
  bool owned_ = false;
};

}  // namespace engine
