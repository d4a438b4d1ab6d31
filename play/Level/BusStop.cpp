/*
 * Runs the boarding at a bus stop, with the passenger pool, standing spots and sounds around it.
 * ParkOK takes the path from the vehicle's BusRoadInfo, sends the first person and starts a chain
 * of timed NextPeople calls that send the rest. A DancePeople walks the points and deactivates its
 * own object at the end, which is the signal BusParkMission::Update waits for: with nobody active
 * any more, the stop is destroyed and the boarded notification posted. Spots and sounds are drawn
 * from free lists through PoolIndex and moved to used lists.
 */
#include "play/Level/BusStop.h"

#include <algorithm>
#include <cmath>

#include "core/Sound/SoundSetting.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "ui/Tween/UITween.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;

namespace {
constexpr const char* kDoorTween = "OpenBusDoor";
constexpr const char* kBoardedNotification = "BusPeopleGoInOver";
constexpr const char* kPeopleLoader = "peoplePrefabLoader";
constexpr float kBobHeight = 0.08f;  // metres a dancing person's body bobs
constexpr float kBobRate = 2.0f;     // bobs per second of animation time

// Heading in degrees around the vertical axis, counted from +z: (0, 0, 1) gives 0 and (1, 0, 0)
// gives 90. Height plays no part.
float Yaw(const glm::vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
}  // namespace

// Draws from 100 * n numbers and folds them onto 0 to n - 1, each index being hit by exactly 100
// of them. With n = 3 a draw of 250 gives 1. n must be above 0, as the remainder by zero is
// undefined.
int PoolIndex(int n) { return engine::Random::Range(0, 100 * n) % n; }

KELVOR_REGISTER(DancePeople) {
  r.Field("walkPoints", &DancePeople::walkPoints)
      .Field("nowPoint", &DancePeople::nowPoint)
      .Field("walkToTarget", &DancePeople::walkToTarget);
  r.Method("PlayDance", &DancePeople::PlayDance);
  r.Method("SetSpeed", &DancePeople::SetSpeed);
}
KELVOR_REGISTER(BusRoadInfo) { r.Field("list", &BusRoadInfo::list); }
KELVOR_REGISTER(BusParkMission) {
  r.Field("list", &BusParkMission::list)
      .Field("info", &BusParkMission::info)
      .Field("nowindex", &BusParkMission::nowindex)
      .Field("detect", &BusParkMission::detect);
  r.Method("ParkOK", &BusParkMission::ParkOK);
  r.Method("NextPeople", &BusParkMission::NextPeople);
}
KELVOR_REGISTER(BusContainer) {
  r.Field("peoplePrefabLoader", &BusContainer::peoplePrefabLoader).Field("inbusPersons", &BusContainer::inbusPersons);
}
KELVOR_REGISTER(HandUP) {}
KELVOR_REGISTER(PeoplePositions) {
  r.Field("emptyGetInPosition", &PeoplePositions::emptyGetInPosition)
      .Field("usedGetInPositionList", &PeoplePositions::usedGetInPositionList)
      .Field("emptyGetOffPosition", &PeoplePositions::emptyGetOffPosition)
      .Field("usedGetOffPositionList", &PeoplePositions::usedGetOffPositionList);
}
KELVOR_REGISTER(SoundsStmosphere) {
  using S = SoundsStmosphere;
  r.Field("doorOpenHumanSoundVolume", &S::doorOpenHumanSoundVolume)
      .Field("isDoorOpen", &S::isDoorOpen)
      .Field("soundVolumeLerpSpeed", &S::soundVolumeLerpSpeed)
      .Field("humanSounds", &S::humanSounds)
      .Field("randomGetOnSoundInterval", &S::randomGetOnSoundInterval)
      .Field("getOnBusSounds", &S::getOnBusSounds)
      .Field("useGetOnBusSounds", &S::useGetOnBusSounds)
      .Field("getOffBusSounds", &S::getOffBusSounds)
      .Field("useGetOffBusSounds", &S::useGetOffBusSounds)
      .Field("fadeOutMusicOldVolume", &S::fadeOutMusicOldVolume)
      .Field("fadeOutMusicCurrentVolume", &S::fadeOutMusicCurrentVolume)
      .Field("fadeOutMusicVolumeRatio", &S::fadeOutMusicVolumeRatio)
      .Field("fadeOutMusicWhenDoorOpen", &S::fadeOutMusicWhenDoorOpen);
  r.Method("OpenBusDoor", &S::OpenBusDoor);
  r.Method("CloseBusDoor", &S::CloseBusDoor);
  r.Method("PlayRandomGetOnSounds", &S::PlayRandomGetOnSounds);
  r.Method("PlayRandomGetOffSounds", &S::PlayRandomGetOffSounds);
  r.Method("SetMusicVolue", &S::SetMusicVolue);
}

// ------------------------------------------------------------- one person
void DancePeople::Start() {
  glm::vec3 e = transform()->eulerAngles();
  e.y = static_cast<float>(engine::Random::Range(0, 360));
  transform()->eulerAngles(e);
  PlayDance();
  // Set after PlayDance, which resets the time to 0. The random offset keeps the people of one
  // crowd from bobbing in step.
  animationTime = engine::Random::Range(0.0f, 0.9f);
}

void DancePeople::PlayDance() {
  animationState = "dance";
  animationTime = 0.0f;
}

// The fade time is ignored: the state changes at once. The body goes back to its rest position so
// that a walker does not keep the height of a half-finished bob; before the first Bob that
// position is not known yet.
void DancePeople::CrossFade(const std::string& state, float) {
  animationState = state;
  animationTime = 0.0f;
  if (Transform* body = transform()->Find("Body"); body && bodyKnown_) body->localPosition(bodyRest_);
}

void DancePeople::Bob() {
  Transform* body = transform()->Find("Body");
  if (!body) return;
  // The rest position is recorded once and the offset always added to it, so the bobbing cannot
  // drift.
  if (!bodyKnown_) {
    bodyRest_ = body->localPosition();
    bodyKnown_ = true;
  }
  // At animationTime 0.125 the phase is pi / 2 and the body stands the full 0.08 above rest; at
  // 0.25 it is back down. The absolute value keeps it from sinking below rest.
  const float phase = animationTime * kBobRate * 2.0f * glm::pi<float>();
  body->localPosition(bodyRest_ + glm::vec3(0.0f, kBobHeight * std::abs(std::sin(phase)), 0.0f));
}

void DancePeople::WalkToTarget(const std::vector<Ref<Transform>>& points) {
  walkPoints = points;
  // Cleans only this person's copy of the path, so the points can be dereferenced below; the
  // vehicle's own list stays as it is.
  engine::RemoveDead(walkPoints);
  walkToTarget = true;
  CrossFade("IdleWalk", 0.1f);
  nowPoint = 0;
  if (walkPoints.empty()) {
    // No path to walk: the person boards at once.
    walkToTarget = false;
    gameObject()->SetActive(false);
    return;
  }
  Transform* t = transform();
  const int count = static_cast<int>(walkPoints.size());
  // The side is judged in the last point's local space, where positive x means beyond it. Such a
  // person skips the start of the path: with 5 points the walk begins at index 3, with a single
  // point at 0.
  if (walkPoints.back()->InverseTransformPoint(t->position()).x > 0.0f) {
    // Already beyond the door's side: walk on from the last-but-one point.
    nowPoint = std::max(0, count - 2);
    return;
  }
  glm::vec3 first = walkPoints.front()->position();
  glm::vec3 p = t->position();
  // Everyone else is put on the first point's x and z at their own height. If the ray below finds
  // no ground, that height stays.
  t->position({first.x, p.y, first.z});
  // Onto the ground below; triggers (the stop's own zone) are no ground.
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(t->position(), -t->up(), hit, engine::Physics::kInfinity,
                               engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore))
    t->position(hit.point);
}

void DancePeople::Update() {
  const float dt = engine::Time::deltaTime();
  animationTime += dt * animationSpeed;
  if (!walkToTarget) {
    if (animationState == "dance") Bob();
    return;
  }
  const int count = static_cast<int>(walkPoints.size());
  if (nowPoint >= count) {
    walkToTarget = false;
    gameObject()->SetActive(false);
    return;
  }
  Transform* t = transform();
  Transform* target = walkPoints[nowPoint].get();
  if (target) {
    glm::vec3 d = target->position() - t->position();
    // Only the flat distance counts, for the heading as well as for the arrival, so a point higher
    // or lower than the person can still be reached.
    d.y = 0.0f;
    // Almost on top of the point there is no usable direction, so the person keeps the present
    // heading.
    if (glm::length(d) > 1e-5f) {
      glm::vec3 e = t->eulerAngles();
      e.y = engine::Maths::MoveTowardsAngle(e.y, Yaw(d), kTurnSpeed * dt);
      t->eulerAngles(e);
    }
    // The step follows the person's own facing, not the line to the point, so a person who is
    // still turning walks a curve.
    glm::vec3 p = t->position() + t->forward() * (kWalkSpeed * dt);
    // Only the leg to the last point climbs, up into the vehicle.
    if (nowPoint == count - 1) p += t->up() * (kClimbSpeed * dt);
    t->position(p);
    d = target->position() - t->position();
    d.y = 0.0f;
    if (glm::length(d) >= kReachDistance) return;
  }
  // Reached (or the point is gone): on to the next one.
  ++nowPoint;
  if (nowPoint == count - 1) CrossFade("UphillWalk", 0.5f);
  if (nowPoint >= count) {
    walkToTarget = false;
    gameObject()->SetActive(false);
  }
}

// --------------------------------------------------------------- the stop
void BusParkMission::Start() {
  engine::RemoveDead(list);
  // The upper bound of the integer Range is exclusive, hence the + 1 to let kSentAwayMax itself be
  // drawn.
  const int wanted = engine::Random::Range(kSentAwayMin, kSentAwayMax + 1);
  const int count = static_cast<int>(list.size());
  if (count < wanted) {
    // Too small a crowd for the draw: everybody is sent away (never more
    // than the crowd holds) and nobody is left to board.
    engine::Debug::LogError(engine::Format("BusParkMission \"{0}\": {1} people, fewer than the {2} sent away at start; "
                                           "nobody is left to board",
                                           gameObject()->name(), count, wanted),
                            this);
  }
  for (int i = 0; i < wanted && !list.empty(); ++i) {
    const int index = engine::Random::Range(0, static_cast<int>(list.size()));
    engine::Object::Destroy(list[index]->gameObject());
    // Erased together with the destruction, so the list holds only people who will board and the
    // next draw cannot pick the same person.
    list.erase(list.begin() + index);
  }
}

void BusParkMission::ParkOK(GameObject* vehicle) {
  // Boarding runs once: a second park while the people walk would start a
  // second chain beside the first.
  if (detect || !vehicle) return;
  BusRoadInfo* road = vehicle->GetComponentInParent<BusRoadInfo>();
  if (!road || road->list.empty()) {
    engine::Debug::LogError(engine::Format("BusParkMission \"{0}\": the vehicle \"{1}\" has no boarding path "
                                           "(BusRoadInfo); nobody boards",
                                           gameObject()->name(), vehicle->name()),
                            this);
    return;
  }
  // From here on Update watches the crowd, and further ParkOK calls return early until the
  // boarding is over.
  detect = true;
  info = Ref<BusRoadInfo>(road);
  Send(nowindex);
  UITween::ShowTween(kDoorTween);
  Invoke("NextPeople", kBoardInterval);
  // Shrunk to nothing instead of deactivated, because Update and the pending NextPeople call must
  // go on running.
  transform()->localScale(glm::vec3(0.0f));
}

// For a crowd of 3, ParkOK sends index 0 and two timed calls send 1 and 2; the third call raises
// nowindex to 3 and schedules nothing more.
void BusParkMission::NextPeople() {
  ++nowindex;
  if (nowindex >= static_cast<int>(list.size())) return;
  Send(nowindex);
  Invoke("NextPeople", kBoardInterval);
}

// An index outside the list, as with an empty crowd, or a destroyed person is passed over without
// stopping the chain.
void BusParkMission::Send(int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  DancePeople* person = list[index].get();
  if (!person) return;
  if (BusRoadInfo* road = info.get())
    person->WalkToTarget(road->list);
  else
    person->gameObject()->SetActive(false);  // the vehicle is gone: nobody to walk to
}

void BusParkMission::Update() {
  if (!detect) return;
  // People still waiting for their turn are active too, so the stop cannot close between two
  // departures. Destroyed people count as gone, and an empty list finishes on the first Update
  // after ParkOK.
  for (auto& p : list)
    if (p && p->gameObject()->activeSelf()) return;
  detect = false;
  Transform* parent = transform()->parent();
  // The parent, if there is one, is destroyed and takes the stop with it. This object still serves
  // as the sender of the notification below.
  engine::Object::Destroy(parent ? parent->gameObject() : gameObject());
  UITween::HideTween(kDoorTween);
  engine::NotificationCenter::DefaultCenter().PostNotification(this, kBoardedNotification);
}

// --------------------------------------------------- seated passengers
Ref<BusContainer> BusContainer::sington;

BusContainer* BusContainer::GetSington() {
  // The result is not stored here: Awake of the new component sets sington, which the return below
  // relies on.
  if (!sington) GameObject::Create("BusContainerSington")->AddComponent<BusContainer>();
  return sington.get();
}

void BusContainer::Awake() {
  // The newest instance takes over the reference, and it does so before the template is loaded, so
  // the container can be reached even when the loading fails.
  sington = Ref<BusContainer>(this);
  GameObject* loader = engine::Resources::LoadTemplate(kPeopleLoader);
  if (!loader) {
    engine::Debug::LogError(engine::Format("BusContainer: no template \"{0}\"", kPeopleLoader), this);
    return;
  }
  peoplePrefabLoader = Ref<GameObject>(engine::Instantiate(loader, transform(), false));
}

void BusContainer::OnDestroy() {
  // An older instance that goes away must not clear the reference to a newer one.
  if (sington.get() == this) sington.reset();
}

// Hands a person out once: the entry leaves the pool with the call. Callers must expect null when
// nobody is left.
DancePeople* BusContainer::GetRandomInBusPerson() {
  engine::RemoveDead(inbusPersons);
  if (inbusPersons.empty()) return nullptr;
  const int index = engine::Random::Range(0, static_cast<int>(inbusPersons.size()));
  DancePeople* person = inbusPersons[index].get();
  inbusPersons.erase(inbusPersons.begin() + index);
  return person;
}

// ------------------------------------------------------------------ spots
namespace {
// Moves a random living spot from free to used, so that no two callers get the same one. Nothing
// is moved back here: a list of 3 spots serves three calls, and the fourth returns null.
Transform* TakeSpot(std::vector<Ref<Transform>>& free, std::vector<Ref<Transform>>& used) {
  engine::RemoveDead(free);
  if (free.empty()) return nullptr;
  const int index = PoolIndex(static_cast<int>(free.size()));
  // A copy, not a reference, since the erase below shifts the list's elements.
  Ref<Transform> spot = free[index];
  free.erase(free.begin() + index);
  used.push_back(spot);
  return spot.get();
}
}  // namespace

void PeoplePositions::Start() {
  for (auto* spots : {&emptyGetInPosition, &emptyGetOffPosition})
    for (auto& s : *spots)
      if (s) s->gameObject()->SetActive(false);
}

Transform* PeoplePositions::RandomGetInPosition() { return TakeSpot(emptyGetInPosition, usedGetInPositionList); }
Transform* PeoplePositions::RandomGetOffPosition() { return TakeSpot(emptyGetOffPosition, usedGetOffPositionList); }

// ---------------------------------------------------------- ambient sound
Ref<SoundsStmosphere> SoundsStmosphere::Instance;

void SoundsStmosphere::Awake() { Instance = Ref<SoundsStmosphere>(this); }

void SoundsStmosphere::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void SoundsStmosphere::Start() {
  if (humanSounds) SoundSetting::AdditionMusicAudio(humanSounds.get());
  // The used lists are registered as well, because a source may already sit in either list when
  // the scene starts.
  for (auto* sounds : {&getOnBusSounds, &useGetOnBusSounds, &getOffBusSounds, &useGetOffBusSounds})
    SoundSetting::AdditionSoundAudio(*sounds, true);
}

void SoundsStmosphere::Update() {
  // The share of the remaining distance covered this frame, in real time, so the fade also runs
  // while the game is frozen. The clamp prevents overshooting after a long frame: speed 4 and 0.5
  // s would give 2, and 1 lands exactly on the target.
  const float t = engine::Maths::Clamp(soundVolumeLerpSpeed * engine::Time::unscaledDeltaTime(), 0.0f, 1.0f);
  if (engine::AudioSource* crowd = humanSounds.get())
    crowd->volume += ((isDoorOpen ? doorOpenHumanSoundVolume : 0.0f) - crowd->volume) * t;
  if (fadeOutMusicWhenDoorOpen) {
    // With an old volume of 0.8 and a ratio of 0.5 the music sinks towards 0.4 while the door is
    // open and climbs back to 0.8 afterwards. The master volume is written every frame with this
    // option on, so a change made elsewhere lasts only if it comes through SetMusicVolue.
    const float target = isDoorOpen ? fadeOutMusicOldVolume * fadeOutMusicVolumeRatio : fadeOutMusicOldVolume;
    fadeOutMusicCurrentVolume += (target - fadeOutMusicCurrentVolume) * t;
    engine::AudioManager::PlaylistMasterVolume(fadeOutMusicCurrentVolume);
  }
}

void SoundsStmosphere::OpenBusDoor() {
  // Each opening allows one round of boarding sounds and one of leaving sounds again.
  hasPlayGetOnSound = false;
  hasPlayGetOffSound = false;
  isDoorOpen = true;
  fadeOutMusicOldVolume = fadeOutMusicCurrentVolume = engine::AudioManager::PlaylistMasterVolume();
}

void SoundsStmosphere::CloseBusDoor() {
  isDoorOpen = false;
  engine::AudioManager::PlaylistMasterVolume(fadeOutMusicOldVolume);
}

// Setting both values moves the base of the fade: with the door closed nothing fades, with it open
// the music sinks again from the new volume.
void SoundsStmosphere::SetMusicVolue(float volume) { fadeOutMusicOldVolume = fadeOutMusicCurrentVolume = volume; }

void SoundsStmosphere::PlayRandomGetOnSounds() {
  if (hasPlayGetOnSound) return;
  hasPlayGetOnSound = true;
  engine::Debug::Log(engine::Format("PlayRandomGetOnSounds{0}", engine::Time::time()), this);
  PlayRandomSoundInList(getOnBusSounds, useGetOnBusSounds);
  PlaySecondLater(true);
}

void SoundsStmosphere::PlayRandomGetOffSounds() {
  if (hasPlayGetOffSound) return;
  hasPlayGetOffSound = true;
  engine::Debug::Log(engine::Format("PlayRandomGetOffSounds{0}", engine::Time::time()), this);
  PlayRandomSoundInList(getOffBusSounds, useGetOffBusSounds);
  PlaySecondLater(false);
}

// The second sound of a round. The first has already moved to the used list, so this one differs
// as long as another living source exists.
void SoundsStmosphere::PlaySecondLater(bool getOn) {
  const float delay = engine::Random::Range(randomGetOnSoundInterval.x, randomGetOnSoundInterval.y);
  Ref<SoundsStmosphere> self(this);
  engine::Tweens::DelayedCall(delay, [self, getOn] {
    if (!self) return;
    if (getOn)
      PlayRandomSoundInList(self->getOnBusSounds, self->useGetOnBusSounds);
    else
      PlayRandomSoundInList(self->getOffBusSounds, self->useGetOffBusSounds);
  }, true).SetTarget(this);
}

// Plays through the whole pool before anything repeats: with 3 sources the first three calls empty
// free, and the fourth takes all of them back from used. With no living source in either list
// nothing is played.
void SoundsStmosphere::PlayRandomSoundInList(SourceList& free, SourceList& used) {
  engine::RemoveDead(free);
  engine::RemoveDead(used);
  if (free.empty()) {
    free.insert(free.end(), used.begin(), used.end());
    used.clear();
  }
  if (free.empty()) return;
  const int index = PoolIndex(static_cast<int>(free.size()));
  Ref<engine::AudioSource> sound = free[index];
  free.erase(free.begin() + index);
  used.push_back(sound);
  sound->Play();
}
