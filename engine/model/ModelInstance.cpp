#include "engine/model/ModelInstance.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/WorldFacilities.h"
#include "engine/runtime/detail/SceneAccess.h"

namespace engine {

KELVOR_REGISTER(ModelInstance) { r.Field("model", &ModelInstance::model); }

namespace {
Transform* DirectChild(Transform* parent, const std::string& name) {
  for (int i = 0; i < parent->childCount(); ++i) {
    Transform* c = parent->GetChild(i);
    if (c && c->gameObject()->name() == name) return c;
  }
  return nullptr;
}

// The materials of a model, shared by every object that shows it: held by an
// object in the template store (never in play, kept across scene loads),
// made again for each new world.
const std::vector<Ref<Material>>& MaterialsOf(const Model& m) {
  struct Entry {
    std::vector<Ref<Material>> materials;
  };
  // One cache per runtime world.
  struct Cache {
    std::map<const Model*, Entry> byModel;
  };
  Entry& e = WorldFacilities::Get<Cache>().byModel[&m];
  bool alive = e.materials.size() == m.materials.size();
  for (const auto& r : e.materials) alive = alive && r;
  if (alive) return e.materials;
  e.materials.clear();
  GameObject* holder = GameObject::Create("Materials of model " + m.name(), detail::SceneAccess::TemplateStore());
  for (const auto& mm : m.materials) {
    auto* mat = holder->AddComponent<Material>();
    mat->name(mm.name);
    mat->color = mm.color;
    mat->transparent = mm.transparent;
    e.materials.emplace_back(mat);
  }
  return e.materials;
}

// Draws a node's mesh: a renderer made here gets the model's materials; one
// the object already had (a template's, with its own material, as the trash
// can's kind colour) keeps what it was given.
void ShowMesh(GameObject* go, const Model& m, const ModelMesh& mm) {
  auto* r = go->GetComponent<MeshRenderer>();
  if (!r) r = go->AddComponent<MeshRenderer>();
  if (r->material || !r->materials.empty()) return;
  const auto& mats = MaterialsOf(m);
  for (int i : mm.materials) r->materials.emplace_back(i >= 0 && i < static_cast<int>(mats.size()) ? mats[i].get() : nullptr);
  if (r->materials.size() == 1) {
    r->material = r->materials.front();
    r->materials.clear();
  }
}
}  // namespace

// Added in code the model is set after Awake and Build is called then.
void ModelInstance::Awake() {
  if (!model.empty() && !gameObject()->isTemplate()) Build();
}

void ModelInstance::Start() {
  if (model.empty() && !loaded_) Debug::LogError("ModelInstance on \"" + gameObject()->name() + "\" names no model", this);
}

const std::vector<Ref<Transform>>& ModelInstance::Build() {
  const Model* m = model.empty() ? nullptr : Resources::Load<Model>(model);
  // A placeholder shown before goes once the model is there.
  if (m && placeholder_)
    if (Transform* old = DirectChild(transform(), "MissingModel")) Object::Destroy(old->gameObject());
  placeholder_ = m == nullptr;
  if (!m) m = &Model::Placeholder();
  loaded_ = m;
  parts_.assign(m->nodes.size(), Ref<Transform>());
  for (size_t i = 0; i < m->nodes.size(); ++i) {
    const ModelNode& n = m->nodes[i];
    Transform* parent = n.parent < 0 ? transform() : parts_[static_cast<size_t>(n.parent)].get();
    if (!parent) continue;
    Transform* t = DirectChild(parent, n.name);
    if (!t) {
      GameObject* go = GameObject::Create(n.name, gameObject()->scene());
      go->layer(gameObject()->layer());
      t = go->transform();
      t->SetParent(parent, false);
      t->localPosition(n.position);
      t->localRotation(n.rotation);
      t->localScale(n.scale);
    }
    parts_[i] = Ref<Transform>(t);
    if (n.mesh < 0) continue;
    GameObject* go = t->gameObject();
    auto* filter = go->GetComponent<MeshFilter>();
    if (!filter) filter = go->AddComponent<MeshFilter>();
    const ModelMesh& mm = m->meshes[static_cast<size_t>(n.mesh)];
    filter->sharedMesh(mm.mesh);
    filter->meshPath = (placeholder_ ? std::string("MissingModel") : model) + "#" + (mm.mesh ? mm.mesh->name : "");
    ShowMesh(go, *m, mm);
  }
  return parts_;
}

Material* ModelInstance::FindMaterial(std::string_view name) const {
  if (!loaded_ || placeholder_) return nullptr;
  const auto& mats = MaterialsOf(*loaded_);
  for (size_t i = 0; i < mats.size() && i < loaded_->materials.size(); ++i)
    if (loaded_->materials[i].name == name) return mats[i].get();
  return nullptr;
}

Transform* ModelInstance::Part(std::string_view nodeName) const {
  if (!loaded_) return nullptr;
  int i = loaded_->FindNode(nodeName);
  return i < 0 ? nullptr : parts_[static_cast<size_t>(i)].get();
}

}  // namespace engine
