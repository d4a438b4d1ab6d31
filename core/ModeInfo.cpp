/*
 * Keeps the game mode in the settings store behind a persistent singleton. Queries go through
 * ReadMode and changes through WriteMode, so the store decides and nowModeType is just the latest
 * copy. Creating the component runs the first-start setup before the mode is first asked for.
 */
#include "core/ModeInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/data/DataTables.h"
#include "engine/prefs/Prefs.h"

namespace {
// The spelling is the stored key: with another one, existing settings would look like a first
// start and the saved mode would be overwritten.
constexpr const char* kFirstTimeSetKey = "FristTime_Set";

// The constant exists so that its initialiser registers the enumeration's names during static
// initialisation.
const bool kModeTypeRegistered = [] {
  engine::RegisterEnum<ModeInfo::ModeType>("ModeType", {{"Career", ModeInfo::ModeType::Career},
                                                        {"Free", ModeInfo::ModeType::Free},
                                                        {"Level", ModeInfo::ModeType::Level}});
  return true;
}();
}  // namespace

engine::Ref<ModeInfo> ModeInfo::sington;

KELVOR_REGISTER(ModeInfo) { r.Field("_NowGameTypeIndex", &ModeInfo::_NowGameTypeIndex); }

ModeInfo* ModeInfo::GetSington() {
  if (ModeInfo* m = sington.get()) return m;
  engine::GameObject* go = engine::GameObject::Create("ModeInfoSington");
  engine::Object::DontDestroyOnLoad(go);
  // Awake (and with it GameStartSet) runs as the component lands on the object.
  ModeInfo* m = go->AddComponent<ModeInfo>();
  sington = m;
  return m;
}

void ModeInfo::Awake() { GameStartSet(); }

void ModeInfo::GameStartSet() {
  if (engine::DataTables::GetSavedInt(kFirstTimeSetKey, 0) != 0) return;
  engine::Prefs::SetInt(_NowGameTypeIndex, static_cast<int>(ModeType::Level));
  // Written after the mode, so the mark is never set ahead of the value it vouches for.
  engine::Prefs::SetInt(kFirstTimeSetKey, 1);
}

ModeInfo::ModeType ModeInfo::ReadMode() {
  // A missing entry is Career; so is a value that names no mode (logged).
  int v = engine::DataTables::GetSavedInt(_NowGameTypeIndex, 0);
  // The bounds follow the ModeType values and must grow with them. A stored 7 reads as 0, but the
  // store is not corrected, so each query logs again.
  if (v < 0 || v > 2) {
    engine::Debug::LogError("Corrupt preference file for " + _NowGameTypeIndex + ": " + std::to_string(v) +
                            " is not a mode; reads as Career");
    v = 0;
  }
  nowModeType = static_cast<ModeType>(v);
  return nowModeType;
}

void ModeInfo::WriteMode(ModeType value) {
  nowModeType = value;
  engine::Prefs::SetInt(_NowGameTypeIndex, static_cast<int>(value));
}

ModeInfo::ModeType ModeInfo::NowModeInfo() { return ReadMode(); }
void ModeInfo::NowModeInfo(ModeType value) { WriteMode(value); }

bool ModeInfo::IsInCareerMode() { return ReadMode() == ModeType::Career; }
// Passing false changes nothing, since it names no mode to switch to; the other two setters act
// alike.
void ModeInfo::IsInCareerMode(bool value) {
  if (value) WriteMode(ModeType::Career);
}
bool ModeInfo::IsInFreeMode() { return ReadMode() == ModeType::Free; }
void ModeInfo::IsInFreeMode(bool value) {
  if (value) WriteMode(ModeType::Free);
}
bool ModeInfo::IsInLevelMode() { return ReadMode() == ModeType::Level; }
void ModeInfo::IsInLevelMode(bool value) {
  if (value) WriteMode(ModeType::Level);
}
