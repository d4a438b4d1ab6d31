#pragma once
// The mode state: Career, Free Run or Level, kept in the settings store under
// "NowGameTypeIndex" and re-read at every query, so that every scene agrees on
// the mode without passing it around. The first start sets Level mode.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ModeInfo : public engine::Behaviour {
  KELVOR_TYPE(ModeInfo, engine::Behaviour)

 public:
  enum class ModeType : int { Career = 0, Free = 1, Level = 2 };

  ModeType nowModeType = ModeType::Career;             // the value read or written last
  std::string _NowGameTypeIndex = "NowGameTypeIndex";  // the settings-store key
  static engine::Ref<ModeInfo> sington;

  // On first use: a persistent object "ModeInfoSington" with the component.
  static ModeInfo* GetSington();
  // First start: Level mode, and "FristTime_Set" = 1. Otherwise nothing.
  void GameStartSet();

  ModeType NowModeInfo();
  void NowModeInfo(ModeType value);
  bool IsInCareerMode();
  void IsInCareerMode(bool value);
  bool IsInFreeMode();
  void IsInFreeMode(bool value);
  bool IsInLevelMode();
  void IsInLevelMode(bool value);

  void Awake() override;

 private:
  ModeType ReadMode();
  void WriteMode(ModeType value);
};
