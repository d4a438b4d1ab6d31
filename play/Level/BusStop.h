#pragma once
// A bus stop: a parking zone with a crowd of dancing people. When a vehicle
// parks in the zone ("ParkOK"), the people walk one after another along the
// vehicle's boarding path (BusRoadInfo) to its door and vanish there; when
// all have boarded, the stop removes itself and posts "BusPeopleGoInOver".
// Beside it: the container of seated passengers, the pool of boarding and
// alighting spots, and the ambient sounds of an open door (the crowd, the
// boarding and alighting sounds, the music lowered).
//
// There is no skeletal animator: a person keeps the name of the animation
// state it plays ("dance", "IdleWalk", "UphillWalk") and its normalised
// time, and a dancing person bobs its child "Body".
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
}

class DancePeople : public engine::Behaviour {
  KELVOR_TYPE(DancePeople, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Transform>> walkPoints;
  int nowPoint = 0;
  bool walkToTarget = false;

  // The animation state played, its normalised start time, its speed.
  std::string animationState;
  float animationTime = 0.0f;
  float animationSpeed = 1.0f;

  void WalkToTarget(const std::vector<engine::Ref<engine::Transform>>& points);
  void PlayDance();
  void SetSpeed() { animationSpeed = 1.0f; }

  void Start() override;
  void Update() override;

  static constexpr float kWalkSpeed = 1.0f;     // units per second along the facing
  static constexpr float kClimbSpeed = 0.5f;    // units per second up, on the last leg
  static constexpr float kTurnSpeed = 300.0f;   // degrees per second
  static constexpr float kReachDistance = 0.3f; // horizontal distance that counts as reached

 private:
  void CrossFade(const std::string& state, float seconds);
  void Bob();
  glm::vec3 bodyRest_{0.0f};
  bool bodyKnown_ = false;
};

// The boarding path of a vehicle; the last point is at the door.
class BusRoadInfo : public engine::Behaviour {
  KELVOR_TYPE(BusRoadInfo, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Transform>> list;
};

class BusParkMission : public engine::Behaviour {
  KELVOR_TYPE(BusParkMission, engine::Behaviour)

 public:
  std::vector<engine::Ref<DancePeople>> list;
  engine::Ref<BusRoadInfo> info;
  int nowindex = 0;
  bool detect = false;

  // How many people a stop sends away at start: a whole number in [min, max].
  static constexpr int kSentAwayMin = 3;
  static constexpr int kSentAwayMax = 4;
  static constexpr float kBoardInterval = 2.0f;

  // "ParkOK" of the zone on this object, with the parked vehicle's probe.
  void ParkOK(engine::GameObject* vehicle);
  void NextPeople();

  void Start() override;
  void Update() override;

 private:
  void Send(int index);
};

// The seated passengers (one container, made on first use).
class BusContainer : public engine::Behaviour {
  KELVOR_TYPE(BusContainer, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> peoplePrefabLoader;
  static engine::Ref<BusContainer> sington;
  std::vector<engine::Ref<DancePeople>> inbusPersons;

  static BusContainer* GetSington();
  // Takes a random seated person out of the container; nothing when it is empty.
  DancePeople* GetRandomInBusPerson();

  void Awake() override;
  void OnDestroy() override;
};

// A marker without behaviour.
class HandUP : public engine::Behaviour {
  KELVOR_TYPE(HandUP, engine::Behaviour)
};

// Free and taken spots for boarding and for alighting.
class PeoplePositions : public engine::Behaviour {
  KELVOR_TYPE(PeoplePositions, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Transform>> emptyGetInPosition;
  std::vector<engine::Ref<engine::Transform>> usedGetInPositionList;
  std::vector<engine::Ref<engine::Transform>> emptyGetOffPosition;
  std::vector<engine::Ref<engine::Transform>> usedGetOffPositionList;

  // A free spot, moved to the taken list; nothing when none is free.
  engine::Transform* RandomGetInPosition();
  engine::Transform* RandomGetOffPosition();

  void Start() override;
};

class SoundsStmosphere : public engine::Behaviour {
  KELVOR_TYPE(SoundsStmosphere, engine::Behaviour)

 public:
  using SourceList = std::vector<engine::Ref<engine::AudioSource>>;

  static engine::Ref<SoundsStmosphere> Instance;

  float doorOpenHumanSoundVolume = 0.0f;
  bool isDoorOpen = false;
  float soundVolumeLerpSpeed = 0.0f;
  engine::Ref<engine::AudioSource> humanSounds;
  glm::vec2 randomGetOnSoundInterval{0.0f};
  SourceList getOnBusSounds, useGetOnBusSounds;
  SourceList getOffBusSounds, useGetOffBusSounds;
  bool hasPlayGetOnSound = false, hasPlayGetOffSound = false;
  float fadeOutMusicOldVolume = 1.0f, fadeOutMusicCurrentVolume = 1.0f;
  float fadeOutMusicVolumeRatio = 0.25f;
  bool fadeOutMusicWhenDoorOpen = true;

  void OpenBusDoor();
  void CloseBusDoor();
  void PlayRandomGetOnSounds();
  void PlayRandomGetOffSounds();
  void SetMusicVolue(float volume);
  // Plays one sound of `free` and moves it to `used`; when `free` is empty
  // every used sound returns first, so a sound repeats only after all played.
  static void PlayRandomSoundInList(SourceList& free, SourceList& used);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlaySecondLater(bool getOn);
};

// A uniform draw of an index below n, as the pools draw it: r from 0 to
// 100 n - 1, taken modulo n. n must be positive.
int PoolIndex(int n);
