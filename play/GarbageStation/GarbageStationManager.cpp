/*
 * Runs a garbage station: door and floor steps for the truck, an ambient clear-door loop, and the
 * respawn of garbage pieces. Truck steps go through a replaceable queue and obey inskip, while
 * ambient steps go through workLoop_ and obey autoSkip, so neither holds up the other's list. The
 * vehicle's trigger links the station to the current action queue and starts the loop; leaving
 * lets the loop run out and close the door. GarbageDead hides caught pieces and stores them in
 * destroyList or randLists, from which CopyGarbagePrefab and CopyRandomGarbage take pieces before
 * creating new ones.
 */
#include "play/GarbageStation/GarbageStationManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Resources.h"
#include "machines/GarbageAnimationControl.h"
#include "play/CarParkGameRule.h"

namespace {
// The vehicle is recognised by the name of its collider's object, garbage pieces by their tag;
// renaming either in the content stops the triggers from reacting.
constexpr const char* kVehicleCube = "ParkCube";
constexpr const char* kGarbageTag = "GarbageAni";

// The machine action queue of the vehicle under control, or null outside a
// play scene.
GarbageAnimationControl* CurrentQueue() {
  CarParkGameRule* rule = CarParkGameRule::single.get();
  return rule ? rule->garbageAnimationControl.get() : nullptr;
}

void StopBody(engine::GameObject* piece) {
  // Without this a reused piece would carry on with the linear velocity it had when it was caught.
  if (auto* body = piece->GetComponent<engine::Rigidbody>()) body->velocity(glm::vec3(0.0f));
}
}  // namespace

KELVOR_REGISTER(GarbageStationManager) {
  using G = GarbageStationManager;
  r.Field("stopPoint", &G::stopPoint)
      .Field("dropPoint", &G::dropPoint)
      .Field("closeGameobject", &G::closeGameobject)
      .Field("openDoorSequence", &G::openDoorSequence)
      .Field("closeDoorSequence", &G::closeDoorSequence)
      .Field("upFloorSequence", &G::upFloorSequence)
      .Field("downFloorSequence", &G::downFloorSequence)
      .Field("openClearDoorSequence", &G::openClearDoorSequence)
      .Field("closeClearDoorSequence", &G::closeClearDoorSequence)
      .Field("clearDoorSequence", &G::clearDoorSequence)
      .Field<bool>("inskip", &G::inskip)
      .Field("autoSkip", &G::autoSkip)
      .Field("garbageStartPoint", &G::garbageStartPoint)
      .Field("loaderStarPoint", &G::loaderStarPoint)
      .Field("lift", &G::lift)
      .Field("garbagePrefabs", &G::garbagePrefabs)
      .Field("randomPrefabs", &G::randomPrefabs);
  r.Method("AddEnterAnimation", &G::AddEnterAnimation);
  r.Method("AddExitAnimation", &G::AddExitAnimation);
  r.Method("NextMission", &G::NextMission);
  r.Method("RecovyAnimationStation", &G::RecovyAnimationStation);
  r.Method("Skip", &G::Skip);
  r.Method("CheckSkipSequence", &G::CheckSkipSequence);
  r.Method("PlayOpenAnimation", &G::PlayOpenAnimation);
  r.Method("CopyGarbagePrefab", &G::CopyGarbagePrefab);
  r.Method("CopyRandomGarbage", &G::CopyRandomGarbage);
}

KELVOR_REGISTER(GarbageDead) {
  r.Field("garbageStationManager", &GarbageDead::garbageStationManager)
      .Field("isRandomGamobject", &GarbageDead::isRandomGamobject);
}

// ------------------------------------------------------------------ lifecycle

void GarbageStationManager::Start() {
  // The clear-door sequences stay out: the truck's skip never reaches the
  // ambient work.
  for (const Sequence* s : {&openDoorSequence, &closeDoorSequence, &upFloorSequence, &downFloorSequence})
    if (*s) allSequence.push_back(*s);
  // Places and materials are recorded at start, so that respawned pieces use the original ones
  // even if a template is later moved or given another look.
  fixedPoses_ = RecordPoses(garbagePrefabs);
  randomPoses_ = RecordPoses(randomPrefabs);
}

void GarbageStationManager::Update() { workLoop_.Update(); }

void GarbageStationManager::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject()->name() != kVehicleCube) return;
  // With no queue the links are skipped, but the station still starts its ambient work.
  if (GarbageAnimationControl* queue = CurrentQueue()) {
    queue->enterGarbageStation = this;
    queue->stationDropPoint = dropPoint;
    queue->LinkSkipGroup(*this, NowControlCarType::garbagetruck);
  }
  isWorking = true;
  // Clearing isClose allows the door to be closed once more after this visit.
  isClose = false;
  StartWorkANimation();
}

void GarbageStationManager::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject()->name() != kVehicleCube) return;
  // Only this station's entry is cleared: a queue that already stands in
  // another station keeps it.
  if (GarbageAnimationControl* queue = CurrentQueue(); queue && queue->enterGarbageStation == this) {
    queue->enterGarbageStation.reset();
    queue->stationDropPoint.reset();
  }
  // The skip group is unlinked even if the queue has already entered another station, since it was
  // linked by this one.
  if (GarbageAnimationControl* queue = CurrentQueue()) queue->UnlinkSkipGroup(*this);
  // The loop is not cut off here: steps already listed still run, and WorkAnimationCycle reads the
  // flag once the list is empty.
  isWorking = false;
}

// ------------------------------------------------------------------ steps

GarbageStationManager::Step GarbageStationManager::Bind(void (GarbageStationManager::*step)(Continuation)) { return JointItems::BindStep(this, step); }

void GarbageStationManager::RunMissionStep(const Sequence& sequence, const char* field, Continuation next) {
  // inskip is read when the step starts, so after Skip the later truck steps are started with it
  // set as well.
  SiteWorkLoop::RunMissionStep(sequence, *gameObject(), field, std::move(next), inskip);
}

void GarbageStationManager::RunWorkStep(const Sequence& sequence, const char* field, Continuation next) {
  workLoop_.RunWorkStep(sequence, *gameObject(), field, std::move(next), autoSkip);
}

void GarbageStationManager::OpenDoorAction(Continuation next) {
  RunMissionStep(openDoorSequence, "openDoorSequence", std::move(next));
}
void GarbageStationManager::CloseDoorAction(Continuation next) {
  RunMissionStep(closeDoorSequence, "closeDoorSequence", std::move(next));
}
void GarbageStationManager::UpFloorAction(Continuation next) {
  RunMissionStep(upFloorSequence, "upFloorSequence", std::move(next));
}
void GarbageStationManager::DownFloorAction(Continuation next) {
  RunMissionStep(downFloorSequence, "downFloorSequence", std::move(next));
}
void GarbageStationManager::OpenClearDoorAction(Continuation next) {
  RunWorkStep(openClearDoorSequence, "openClearDoorSequence", std::move(next));
}
void GarbageStationManager::CloseClearDoorAction(Continuation next) {
  RunWorkStep(closeClearDoorSequence, "closeClearDoorSequence", std::move(next));
}
void GarbageStationManager::ClearDoorAction(Continuation next) {
  RunWorkStep(clearDoorSequence, "clearDoorSequence", std::move(next));
}

// ------------------------------------------------------------------ action step queue

void GarbageStationManager::AddEnterAnimation() {
  // The floor goes up before the door opens; AddExitAnimation mirrors this, closing the door
  // before the floor goes down. Both replace whatever was still queued, and running the new steps
  // takes a NextMission call, as in RecovyAnimationStation.
  ReplaceQueue({Bind(&GarbageStationManager::UpFloorAction), Bind(&GarbageStationManager::OpenDoorAction)});
}

void GarbageStationManager::AddExitAnimation() {
  ReplaceQueue({Bind(&GarbageStationManager::CloseDoorAction), Bind(&GarbageStationManager::DownFloorAction)});
}

void GarbageStationManager::RecovyAnimationStation() {
  AddExitAnimation();
  // Cleared before NextMission, so the recovery runs without an end callback left from earlier
  // use.
  endAnimation = nullptr;
  NextMission();
}

void GarbageStationManager::Skip() {
  // The flag must be set before the check, so that the check already sees the skip as requested.
  inskip = true;
  CheckSkipSequence();
}

// ------------------------------------------------------------------ ambient work loop

void GarbageStationManager::PlayOpenAnimation() {
  // Starts the same ambient work as an arriving vehicle, but without linking to an action queue.
  isWorking = true;
  isClose = false;
  StartWorkANimation();
}

void GarbageStationManager::StartWorkANimation() {
  // A fresh visit opens the clear door and runs the clearing twice; after that WorkAnimationCycle
  // adds one clearing at a time.
  workActionList = {Bind(&GarbageStationManager::OpenClearDoorAction), Bind(&GarbageStationManager::ClearDoorAction),
                    Bind(&GarbageStationManager::ClearDoorAction)};
  // A step of the loop still running (the clear door's close included)
  // continues from the new list when it ends. Starting a second chain beside
  // it would drive the same clear door twice at once, and a joint item keeps
  // one completion callback, so one of the two runs would never end.
  if (workLoop_.Busy()) return;
  WorkAnimationCycle();
}

void GarbageStationManager::WorkAnimationCycle() {
  if (!workLoop_.EnterCycle()) return;
  // With the list used up, a present vehicle gets one more clearing. Otherwise the first pass
  // closes the door and sets isClose, and a further pass finds it set and ends the loop.
  if (workActionList.empty()) {
    if (!isWorking) {
      if (!isClose) {
        // Its end continues the loop only when a vehicle came back meanwhile.
        workLoop_.RunInCycle([this] { CloseClearDoorAction(workLoop_.Next()); });
        isClose = true;
      }
      return;
    }
    // Adding a single step per pass means isWorking is checked again after each clearing, so a
    // departure is noticed without working through a long list.
    workActionList.push_back(Bind(&GarbageStationManager::ClearDoorAction));
  }
  workLoop_.RunNext(workActionList);
}

// ------------------------------------------------------------------ garbage respawn

std::vector<GarbageStationManager::Pose> GarbageStationManager::RecordPoses(
    const std::vector<engine::Ref<engine::GameObject>>& templates) {
  // An entry is added even for a missing template, with known left unset, so that index i here
  // always matches index i in the template list.
  std::vector<Pose> poses;
  for (auto& t : templates) {
    Pose p;
    if (engine::GameObject* g = t.get()) {
      engine::Transform* tr = g->transform();
      p.parent = tr->parent();
      p.localPosition = tr->localPosition();
      p.localRotation = tr->localRotation();
      if (auto* look = g->GetComponent<engine::MeshRenderer>()) p.material = look->material;
      p.known = true;
    }
    poses.push_back(p);
  }
  return poses;
}

void GarbageStationManager::TemplatePlace(const std::vector<Pose>& poses, size_t index, engine::GameObject* templ,
                                          glm::vec3& position, glm::quat& rotation) const {
  engine::Transform* tr = templ->transform();
  // The recorded pose is local, so it holds only while the template still has the parent it had at
  // start. After reparenting, or when nothing was recorded, the template's current world pose is
  // used instead.
  if (index < poses.size() && poses[index].known && poses[index].parent.get() == tr->parent()) {
    const Pose& p = poses[index];
    if (engine::Transform* parent = p.parent.get()) {
      // The parent's present pose is applied, so the place follows a parent that has moved. A
      // local position of (0, 1, 0) under an unrotated, unscaled parent at (10, 0, 5) gives (10,
      // 1, 5). The rotation product needs the parent on the left; swapped, it would turn about the
      // wrong axes.
      position = parent->TransformPoint(p.localPosition);
      rotation = parent->rotation() * p.localRotation;
    } else {
      // Without a parent, local and world pose are the same.
      position = p.localPosition;
      rotation = p.localRotation;
    }
    return;
  }
  position = tr->position();
  rotation = tr->rotation();
}

engine::Material* GarbageStationManager::TemplateMaterial(const std::vector<Pose>& poses, size_t index,
                                                  engine::GameObject* templ) {
  // A known entry is final even when its material is null, which is the case for a template that
  // had no MeshRenderer at start. The current look is consulted only for entries that were not
  // recorded.
  if (index < poses.size() && poses[index].known) return poses[index].material.get();
  auto* look = templ->GetComponent<engine::MeshRenderer>();
  return look ? look->material.get() : nullptr;
}

void GarbageStationManager::CopyGarbagePrefab() {
  // Handles each fixed template in turn and finishes with one random piece. A missing template
  // costs only its own entry.
  for (size_t i = 0; i < garbagePrefabs.size(); ++i) {
    engine::GameObject* templ = garbagePrefabs[i].get();
    if (!templ) {
      engine::Debug::LogError(
          engine::Format("{0}: garbagePrefabs entry {1} is missing; nothing respawns there", gameObject()->name(), i),
          gameObject());
      continue;
    }
    glm::vec3 position;
    glm::quat rotation;
    TemplatePlace(fixedPoses_, i, templ, position, rotation);
    engine::RemoveDead(destroyList);  // pieces destroyed by others are gone for good
    // The oldest caught piece is used first. With two pooled and three templates, entries 0 and 1
    // reuse them in the order they were caught, and entry 2 gets a new instance.
    if (!destroyList.empty()) {
      engine::MeshRenderer* renderer = destroyList.front().get();
      destroyList.erase(destroyList.begin());
      engine::GameObject* piece = renderer->gameObject();
      piece->transform()->position(position);
      piece->transform()->rotation(rotation);
      // The pooled piece may stem from another template, so it takes on the material belonging to
      // this place.
      renderer->material = TemplateMaterial(fixedPoses_, i, templ);
      piece->SetActive(true);
      StopBody(piece);
    } else {
      engine::GameObject* piece = engine::Instantiate(templ, position, rotation, templ->transform()->parent());
      if (!piece) continue;
      // Fixed pieces get a local scale of one whatever the template's own, unlike random pieces,
      // which copy it.
      piece->transform()->localScale(glm::vec3(1.0f));
      if (auto* look = piece->GetComponent<engine::MeshRenderer>()) look->material = TemplateMaterial(fixedPoses_, i, templ);
      piece->SetActive(true);
    }
  }
  // Runs after the loop even if entries were missing, so each call also tries for one random
  // piece.
  CopyRandomGarbage();
}

void GarbageStationManager::CopyRandomGarbage() {
  if (randomPrefabs.empty()) {
    engine::Debug::LogWarning(
        engine::Format("{0}: randomPrefabs is empty; no random garbage respawns", gameObject()->name()), gameObject());
    return;
  }
  // Removing dead references first ensures that the front entry taken below still exists.
  engine::RemoveDead(randLists);
  if (!randLists.empty()) {
    // A reused piece always takes the first template's place, whichever
    // template it came from.
    engine::GameObject* first = randomPrefabs.front().get();
    // Checked before the piece leaves randLists; otherwise a missing template would lose the piece
    // from the pool while it is still hidden.
    if (!first) {
      engine::Debug::LogError(
          engine::Format("{0}: randomPrefabs entry 0 is missing; the caught piece stays pooled", gameObject()->name()),
          gameObject());
      return;
    }
    engine::GameObject* piece = randLists.front().get();
    randLists.erase(randLists.begin());
    glm::vec3 position;
    glm::quat rotation;
    TemplatePlace(randomPoses_, 0, first, position, rotation);
    // Parent first, then pose and scale: the local scale is relative to the parent, so setting it
    // before the move would not give the template's size.
    piece->transform()->SetParent(first->transform()->parent(), true);
    piece->transform()->position(position);
    piece->transform()->rotation(rotation);
    piece->transform()->localScale(first->transform()->localScale());
    StopBody(piece);
    piece->SetActive(true);
    return;
  }
  // The drawn index selects both the template and its recorded pose. The upper bound is exclusive,
  // so the list size can be passed directly; the list is known not to be empty here.
  size_t index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randomPrefabs.size())));
  engine::GameObject* templ = randomPrefabs[index].get();
  if (!templ) {
    engine::Debug::LogError(
        engine::Format("{0}: randomPrefabs entry {1} is missing; nothing respawns", gameObject()->name(), index),
        gameObject());
    return;
  }
  glm::vec3 position;
  glm::quat rotation;
  TemplatePlace(randomPoses_, index, templ, position, rotation);
  engine::GameObject* piece = engine::Instantiate(templ, position, rotation, templ->transform()->parent());
  if (!piece) return;
  piece->transform()->localScale(templ->transform()->localScale());
  piece->SetActive(true);
}

// ------------------------------------------------------------------ GarbageDead

void GarbageDead::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* piece = other.gameObject();
  // Anything without the garbage tag passes through untouched.
  if (!piece->CompareTag(kGarbageTag)) return;
  GarbageStationManager* station = garbageStationManager.get();
  // With no station there is no pool to return to, so the piece is destroyed instead of hidden.
  if (!station) {
    engine::Object::Destroy(piece);
    return;
  }
  // The flag chooses the pool. Random pieces are stored as objects, fixed ones by their renderer,
  // because CopyGarbagePrefab has to give those a new material.
  if (isRandomGamobject) {
    piece->SetActive(false);
    engine::Ref<engine::GameObject> ref(piece);
    // A piece is pooled once, so that one reuse never hands it out twice.
    if (std::find(station->randLists.begin(), station->randLists.end(), ref) == station->randLists.end())
      station->randLists.push_back(ref);
    return;
  }
  engine::MeshRenderer* renderer = piece->GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = piece->GetComponentInChildren<engine::MeshRenderer>(true);
  if (!renderer) {
    // It could never be handed out again: a piece without a mesh is a fault
    // of its template.
    engine::Debug::LogError(engine::Format("GarbageDead \"{0}\": the garbage piece \"{1}\" has no MeshRenderer to "
                                           "pool; it is destroyed",
                                           gameObject()->name(), piece->name()),
                            gameObject());
    engine::Object::Destroy(piece);
    return;
  }
  piece->SetActive(false);
  engine::Ref<engine::MeshRenderer> ref(renderer);
  // The same renderer is never listed twice, since two entries would let one respawn move a piece
  // that another had just placed. Adding at the back while CopyGarbagePrefab takes from the front
  // keeps the order of capture.
  if (std::find(station->destroyList.begin(), station->destroyList.end(), ref) == station->destroyList.end())
    station->destroyList.push_back(ref);
}
