#pragma once
// Shows a model on an object: at Awake the model's node tree becomes child
// objects (each with its node's local position, rotation and scale, and a
// MeshFilter for a node that shows a mesh). A node whose name matches a child
// already there (a template's joint-item part, say "ArmRoot") takes that
// object over instead of making a new one, so the template's joint items move
// the model's parts, and building again (a copy of a shown model) makes no
// second set. A model that is missing or malformed is logged once (naming
// the file) and shows the placeholder box "MissingModel".
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/model/Model.h"

namespace engine {

class Material;

class ModelInstance : public Behaviour {
  KELVOR_TYPE(ModelInstance, engine::Behaviour)

 public:
  std::string model;  // under assets/models, no extension: "Truck" reads models/Truck.glb

  // Builds (or brings up to date) the node objects; answers them in the
  // model's node order. Run by Awake.
  const std::vector<Ref<Transform>>& Build();
  const std::vector<Ref<Transform>>& parts() const { return parts_; }
  // The object of a model node by name, or null.
  Transform* Part(std::string_view nodeName) const;
  bool isPlaceholder() const { return placeholder_; }
  // The model's material of that name (shared by every object showing the
  // model: repainting the truck's "Paint" repaints its body), or null.
  Material* FindMaterial(std::string_view name) const;
  const Model* loaded() const { return loaded_; }

  void Awake() override;
  void Start() override;

 private:
  std::vector<Ref<Transform>> parts_;
  const Model* loaded_ = nullptr;
  bool placeholder_ = false;
};

}  // namespace engine
