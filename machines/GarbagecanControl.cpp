/*
 * Keeps a trash can's body material and garbage groups in step with a waste type, whose number
 * serves as the index into both materials and garbageGroup. SetGarbageType and Copygarbage look
 * their entry up through Entry, which reports a gap in the setup, while SetGarbage accepts a type
 * outside the list and hides every group. Copygarbage and ToggleGarbage(false) form a pair around
 * copyGarbage: the first fills it, the second destroys the copy and makes room for another.
 * ResetGarbageTransform then moves either that copy or the visible groups, depending on the game
 * mode.
 */
#include "machines/GarbagecanControl.h"

#include "core/ModeInfo.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Resources.h"

namespace {
// Registers the enumerator names during static initialization; TypeText reads them back for its
// messages.
[[maybe_unused]] const bool kEnums = [] {
  engine::RegisterEnum<GarbageCanType>("GarbageCanType", {{"Harmful", GarbageCanType::Harmful},
                                                          {"Recycle", GarbageCanType::Recycle},
                                                          {"Kichen", GarbageCanType::Kichen},
                                                          {"Other", GarbageCanType::Other}});
  return true;
}();

// A value without a registered name is shown as its number, so a stray 7 reads "7" in the log
// instead of an empty text.
std::string TypeText(GarbageCanType type) {
  std::string name = engine::EnumName(type);
  return name.empty() ? std::to_string(static_cast<int>(type)) : name;
}
}  // namespace

KELVOR_REGISTER(GarbagecanControl) {
  r.Field("materials", &GarbagecanControl::materials)
      .Field("garbageCanMesh", &GarbagecanControl::garbageCanMesh)
      .Field("garbageGroup", &GarbagecanControl::garbageGroup)
      .Field("copyGarbage", &GarbagecanControl::copyGarbage)
      .Field("topCollider", &GarbagecanControl::topCollider)
      .Field("garbageShowInLevel", &GarbagecanControl::garbageShowInLevel);
  r.Method("SetGarbageType", &GarbagecanControl::SetGarbageType);
  r.Method("SetRangeMaterial", &GarbagecanControl::SetRangeMaterial);
  r.Method("SetGarbage", &GarbagecanControl::SetGarbage);
  r.Method("ToggleGarbageCanActive", &GarbagecanControl::ToggleGarbageCanActive);
  r.Method("Copygarbage", &GarbagecanControl::Copygarbage);
  r.Method("ToggleGarbage", &GarbagecanControl::ToggleGarbage);
}

template <class T>
T* GarbagecanControl::Entry(const std::vector<engine::Ref<T>>& list, GarbageCanType type, const char* field,
                            const char* op) const {
  // An index outside the list and an empty slot end the same way, in null and a logged error: with
  // three materials, Other (3) fails the range test. Callers only need to test for null.
  int i = static_cast<int>(type);
  T* entry = (i >= 0 && i < static_cast<int>(list.size())) ? list[i].get() : nullptr;
  if (!entry)
    engine::Debug::LogError(engine::Format("GarbagecanControl.{0}: the can \"{1}\" has no {2} entry for {3}", op,
                                           gameObject()->name(), field, TypeText(type)),
                            gameObject());
  return entry;
}

void GarbagecanControl::SetGarbageType(GarbageCanType type) {
  engine::Material* m = Entry(materials, type, "materials", "SetGarbageType");
  // On a missing entry the meshes keep the material they had.
  if (!m) return;
  for (auto& mesh : garbageCanMesh)
    if (mesh) mesh->material = m;
}

void GarbagecanControl::SetRangeMaterial() {
  if (materials.empty()) return;
  int i = engine::Random::Range(0, static_cast<int>(materials.size()));
  engine::Ref<engine::Material> m = materials[i];
  for (auto& mesh : garbageCanMesh)
    if (mesh) mesh->material = m;
}

void GarbagecanControl::SetGarbage(GarbageCanType type) {
  int wanted = static_cast<int>(type);
  for (int i = 0; i < static_cast<int>(garbageGroup.size()); ++i)
    if (engine::GameObject* g = garbageGroup[i].get()) g->SetActive(i == wanted);
  // Tested apart from the loop, so an empty slot also leaves the last shown group remembered.
  if (wanted >= 0 && wanted < static_cast<int>(garbageGroup.size()) && garbageGroup[wanted])
    garbageShowInLevel = garbageGroup[wanted];
}

void GarbagecanControl::ToggleGarbageCanActive(bool flag) { gameObject()->SetActive(flag); }

void GarbagecanControl::Copygarbage(GarbageCanType type) {
  // An existing copy blocks a new one even when the type differs; ToggleGarbage(false) has to
  // remove it first.
  if (copyGarbage) return;
  engine::GameObject* source = Entry(garbageGroup, type, "garbageGroup", "Copygarbage");
  if (!source) return;
  engine::Transform* t = source->transform();
  // Made at the group's world placement directly under the group's parent,
  // with its local scale, so that it stands exactly where the group does.
  engine::GameObject* copy = engine::Instantiate(source, t->position(), t->rotation(), t->parent());
  if (!copy) return;
  copyGarbage = copy;
  // The source group may be hidden, and the copy must show regardless.
  copy->SetActive(true);
}

void GarbagecanControl::ToggleGarbage(bool flag) {
  if (!flag && copyGarbage) {
    engine::Object::Destroy(copyGarbage.get());
    // Cleared at once so that the next Copygarbage sees no copy.
    copyGarbage.reset();
  }
  for (auto& g : garbageGroup)
    if (g) g->SetActive(flag);
}

void GarbagecanControl::ResetGarbageTransform(engine::Transform* newParent) {
  ModeInfo* mode = ModeInfo::GetSington();
  // In career mode the groups stay where they are, even when there is no copy to move.
  if (mode && mode->IsInCareerMode()) {
    if (copyGarbage) copyGarbage->transform()->SetParent(newParent, true);
    return;
  }
  for (auto& g : garbageGroup)
    if (g && g->activeInHierarchy()) g->transform()->SetParent(newParent, true);
}
