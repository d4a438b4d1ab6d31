#pragma once
// Writes meshes of the scene to a Wavefront OBJ text file in world space: one
// group per object, one material switch per sub-mesh. Vertices are written
// with x negated and faces with their corners in the order b, a, c, which
// turns the engine's left-handed meshes into OBJ's right-handed ones with the
// faces still facing outwards. OBJ indices are global and 1-based, so the three
// counters carry how many lines the file already holds.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/mesh/Mesh.h"

class SaveMesh : public engine::Behaviour {
  KELVOR_TYPE(SaveMesh, engine::Behaviour)

 public:
  bool includeChild = false;
  bool includeInactive = false;

  static int vertexOffset;
  static int normalOffset;
  static int uvOffset;

  // One mesh to export and the transform that places it.
  struct MeshData {
    engine::Ref<engine::Transform> targetTranform;
    engine::MeshPtr targetMesh;

    static std::optional<MeshData> InitMeshData(engine::GameObject* object);
    static std::vector<MeshData> InitMeshDataList(engine::GameObject* object, bool includeInactive);
  };

  static void Clear();
  // Writes the file (an existing one is overwritten); false with a logged
  // error naming the path when it cannot be written.
  static bool MeshesToFile(const MeshData& meshData, const std::string& path);
  static bool MeshesToFile(const std::vector<MeshData>& meshDataList, const std::string& path);
  static std::string MeshToString2(const MeshData& meshData);

  // The export command: this object's mesh, or its subtree with includeChild.
  bool Export(const std::string& path);
};
