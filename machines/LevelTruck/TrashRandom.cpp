/*
 * Fills the truck with one of its child models: AddTrashTypes collects the children, SetTrashType
 * picks by index and records each copy in instanceTrash, and DestoryTrash works from that record.
 */
#include "machines/LevelTruck/TrashRandom.h"

#include "engine/runtime/Resources.h"

using engine::Ref;
using engine::Transform;

KELVOR_REGISTER(TrashRandom) {
  r.Field("randomIndex", &TrashRandom::randomIndex)
      .Field("trashTypes", &TrashRandom::trashTypes)
      .Field("instanceTrash", &TrashRandom::instanceTrash);
  r.Method("SetTrashType", &TrashRandom::SetTrashType);
  r.Method("DestoryTrash", &TrashRandom::DestoryTrash);
}

void TrashRandom::SetTrashType(int targetIndex) {
  const int n = static_cast<int>(trashTypes.size());
  if (n == 0) return;
  // The double modulo keeps negative indices in range: with n = 4, -1 gives (-1 + 4) % 4 = 3, and
  // 5 gives 1.
  randomIndex = ((targetIndex % n) + n) % n;
  engine::GameObject* model = trashTypes[randomIndex].get();
  if (!model) return;
  Transform* parent = transform()->parent();
  if (parent && parent->gameObject()->name().find("Factory") != std::string::npos) {
    model->SetActive(true);
    return;
  }
  engine::GameObject* copy =
      engine::Instantiate(model, model->transform()->position(), model->transform()->rotation());
  if (!copy) return;
  copy->SetActive(true);
  // DestoryTrash destroys what is listed here; a model shown in the Factory branch is not listed
  // and stays.
  instanceTrash.push_back(Ref<engine::GameObject>(copy));
}

void TrashRandom::DestoryTrash() {
  for (auto& g : instanceTrash)
    if (g) engine::Object::Destroy(g.get());
  instanceTrash.clear();
}

void TrashRandom::AddTrashTypes() {
  trashTypes.clear();
  for (Transform* c : transform()->children()) trashTypes.push_back(Ref<engine::GameObject>(c->gameObject()));
}

