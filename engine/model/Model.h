#pragma once
// Models: a tree of named nodes (local position, rotation, scale), the meshes
// they show and the materials (colours) of the meshes' sub-meshes. Read from
// and written to glTF 2.0 binary files (.glb).
//
// Resources::Load<Model>("Truck") reads assets/models/Truck.glb. A file that
// is missing or malformed logs one error naming it and answers null.
//
// glTF is right-handed with the front along +z; the engine is left-handed
// (x right, y up, z forward). Files are mirrored in x on the way in and out,
// and each triangle's order is turned, so that glTF's counter-clockwise front
// faces stay front faces (the engine's are clockwise).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/mesh/Mesh.h"

namespace engine {

class GameObject;
class Transform;

struct ModelMaterial {
  std::string name;
  glm::vec4 color{1.0f};  // linear RGBA as written
  bool transparent = false;
};

struct ModelMesh {
  MeshPtr mesh;
  std::vector<int> materials;  // per sub-mesh: an index into Model::materials, -1 for none
};

struct ModelNode {
  std::string name;
  int parent = -1;  // index into Model::nodes (parents come before their children)
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  int mesh = -1;  // index into Model::meshes
};

class Model final : public Object {
 public:
  std::vector<ModelNode> nodes;
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;

  // Adds a node (parents first) and answers its index.
  int AddNode(ModelNode node);
  int FindNode(std::string_view name) const;

  // Parses a .glb file's bytes. Null with `error` set when it is not a usable
  // glTF binary (bad header or JSON, accessors past their buffers, indices out
  // of range, a node with two parents or in a cycle, references to external
  // files, which are never read).
  static std::unique_ptr<Model> FromGlb(std::string_view bytes, std::string name, std::string& error);
  // The .glb bytes of this model; empty with `error` set on failure.
  std::string ToGlb(std::string& error) const;
  bool WriteGlb(const std::filesystem::path& file, std::string& error) const;

  // The loader behind Resources::Load<Model> (errors are logged with the file,
  // once per file).
  static std::unique_ptr<Model> LoadAsset(std::string_view path);
  // What stands in for a model that could not be read: one node
  // "MissingModel" showing a 1 m box without material (drawn magenta).
  static const Model& Placeholder();
};

}  // namespace engine
