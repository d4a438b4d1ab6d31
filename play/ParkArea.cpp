/*
 * Decides when a vehicle is parked and informs whatever reacts to it. The ParkTriger objects keep
 * lists of the probes inside them; ParkArea::Update polls those lists, adds up the hold time,
 * fills a ParkInfo bar made on demand and reports the outcome by message and notification. After a
 * success the zone stays latched in succeed until the probes have left, and TransferMatrix watches
 * that flag. The death triggers take no part in this and report on contact.
 */
#include "play/ParkArea.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "machines/LevelTruck/KelvorBehaviourControl.h"
#include "play/CarParkGameRule.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;


// ParkInfo::GetTypeIndex compares these type names with the names of the icon objects, so the two
// have to change together.
static bool g_parkTypeEnum = [] {
  using T = ParkInfo::ParkType;
  engine::RegisterEnum<T>("ParkInfo+ParkType", {{"ParkingInfo", T::ParkingInfo},
                                                {"CollectionTrash", T::CollectionTrash},
                                                {"ClearTrash", T::ClearTrash},
                                                {"ConnectInfo", T::ConnectInfo},
                                                {"DisconnectInfo", T::DisconnectInfo},
                                                {"EatInfo", T::EatInfo},
                                                {"PackageInfo", T::PackageInfo},
                                                {"GasInfo", T::GasInfo},
                                                {"RestInfo", T::RestInfo},
                                                {"PoliceInfo", T::PoliceInfo},
                                                {"HospitalInfo", T::HospitalInfo}});
  return true;
}();

KELVOR_REGISTER(ParkInfo) {
  r.Field("targetParkType", &ParkInfo::targetParkType);
  r.Field("root", &ParkInfo::root);
  r.Field("inShowState", &ParkInfo::inShowState);
  r.Field("processImage", &ParkInfo::processImage);
  r.Field("parkTypeImages", &ParkInfo::parkTypeImages);
  r.Method("Show", &ParkInfo::Show);
  r.Method("Hide", &ParkInfo::Hide);
}
KELVOR_REGISTER(ParkTriger) {}
KELVOR_REGISTER(ParkArea) {
  r.Field("Sides", &ParkArea::Sides);
  r.Field("center", &ParkArea::center);
  r.Field("parkareashow", &ParkArea::parkareashow);
  r.Field("supportInverseParking", &ParkArea::supportInverseParking);
  r.Field("completeTime", &ParkArea::completeTime);
  r.Field("clearTrashParkArea", &ParkArea::clearTrashParkArea);
  r.Field("ParkCompleteSendMessge", &ParkArea::ParkCompleteSendMessge);
  r.Field("ParkFailSendMessage", &ParkArea::ParkFailSendMessage);
  r.Field("parkinfo", &ParkArea::parkinfo);
  r.Field("parkType", &ParkArea::parkType);
  // Update passes "ResetShow" to Invoke and Awake passes "RecivedKelvor" to AddObserver; the
  // strings have to match, spelling included.
  r.Method("ResetShow", &ParkArea::ResetShow);
  r.Method("RecivedKelvor", &ParkArea::RecivedKelvor);
}
KELVOR_REGISTER(DeadZone) { r.Field("color", &DeadZone::color); }
KELVOR_REGISTER(DeathTrigger) { r.Field("triggerLayerName", &DeathTrigger::triggerLayerName); }
KELVOR_REGISTER(ParkTextrues) {
  r.Field("vec", &ParkTextrues::vec);
  r.Field("speed", &ParkTextrues::speed);
  r.Field("color", &ParkTextrues::color);
}
KELVOR_REGISTER(TransferMatrix) {
  r.Field("tempMatrix", &TransferMatrix::tempMatrix);
  r.Field("targetScale", &TransferMatrix::targetScale);
  r.Field("normalScale", &TransferMatrix::normalScale);
  r.Field("targetParkArea", &TransferMatrix::targetParkArea);
}

namespace {
// The object's name alone makes a probe. ParkTriger and DeadZone ignore other colliders.
bool IsProbe(const engine::Collider& c) { return c.gameObject()->name() == "ParkCube"; }
}  // namespace

// ---------------------------------------------------------------- bar
void ParkInfo::SetBar(float t) {
  if (auto* img = processImage.get()) img->fillAmount(t);
  // Brings the bar back after Hide, as when a probe left the centre and returned.
  if (!inShowState) Show();
}

void ParkInfo::Show() {
  inShowState = true;
  if (Transform* r = root.get()) r->localScale(glm::vec3(1.0f));
}

// Hides by scaling the root to zero, so the object stays active and SetBar can show it again.
void ParkInfo::Hide() {
  inShowState = false;
  if (Transform* r = root.get()) r->localScale(glm::vec3(0.0f));
}

// Finds the icon whose object is named like the enumerator; unset images are skipped, and -1 means
// no match.
int ParkInfo::GetTypeIndex(ParkType type) const {
  const std::string name = engine::EnumName(type);
  for (size_t i = 0; i < parkTypeImages.size(); ++i)
    if (auto* img = parkTypeImages[i].get(); img && img->gameObject()->name() == name) return static_cast<int>(i);
  return -1;
}

void ParkInfo::SetType(ParkType type) {
  targetParkType = type;
  int index = GetTypeIndex(type);
  if (index < 0) {
    targetParkType = ParkType::ParkingInfo;
    engine::Debug::LogError("Didn't find target Parktype info " + engine::EnumName(type) +
                                " -- Set to Default type :" + "ParkingInfo",
                            this);
    index = GetTypeIndex(ParkType::ParkingInfo);
  }
  for (auto& img : parkTypeImages)
    if (img) img->gameObject()->SetActive(false);
  // The index can still be -1 here when the default icon is missing too; then all icons stay
  // hidden.
  if (index >= 0 && parkTypeImages[index]) parkTypeImages[index]->gameObject()->SetActive(true);
}

// ---------------------------------------------------------------- triggers
Transform* ParkTriger::target() const {
  // Searches from the back, so the probe that entered last wins; destroyed ones are passed over.
  for (auto it = triggerInList.rbegin(); it != triggerInList.rend(); ++it)
    if (Transform* t = it->get()) return t;
  return nullptr;
}

void ParkTriger::OnTriggerEnter(engine::Collider& other) {
  if (!IsProbe(other)) return;
  std::erase_if(triggerInList, [](const Ref<Transform>& t) { return !t; });  // probes destroyed inside
  Transform* t = other.transform();
  // Each transform is listed once, so a repeated enter does not raise hitCount and one exit is
  // enough to remove it.
  for (auto& r : triggerInList)
    if (r.get() == t) return;
  triggerInList.emplace_back(t);
}

void ParkTriger::OnTriggerExit(engine::Collider& other) {
  if (!IsProbe(other)) return;
  Transform* t = other.transform();
  std::erase_if(triggerInList, [t](const Ref<Transform>& r) { return !r || r.get() == t; });
}

// ---------------------------------------------------------------- zone
void ParkArea::Awake() { engine::NotificationCenter::DefaultCenter().AddObserver(this, "RecivedKelvor"); }
// Undoes the AddObserver call of Awake.
void ParkArea::OnDestroy() { engine::NotificationCenter::DefaultCenter().RemoveObserver(this); }

void ParkArea::RecivedKelvor(const engine::Notification& n) {
  // A sender of another type gives null here, which clears kelvorTarget; Update then falls back to
  // the game rule's kelvor.
  kelvorTarget = Ref<KelvorBehaviourControl>(dynamic_cast<KelvorBehaviourControl*>(n.sender.get()));
}

void ParkArea::ResetShow() {
  if (GameObject* g = parkareashow.get()) g->SetActive(true);
}

// Missing or unset sides count as empty, so a zone with fewer than four still works, with one
// logged error. Sides after the fourth are ignored.
bool ParkArea::SidesEmpty() const {
  if (Sides.size() < 4 && !warnedSides_) {
    // The method is const for its callers; the flag only keeps the error from being logged every
    // frame.
    const_cast<ParkArea*>(this)->warnedSides_ = true;
    engine::Debug::LogError("ParkArea '" + gameObject()->name() + "' needs four side triggers, has " +
                                std::to_string(Sides.size()),
                            this);
  }
  for (size_t i = 0; i < Sides.size() && i < 4; ++i)
    if (Sides[i] && Sides[i]->hitCount() > 0) return false;
  return true;
}

void ParkArea::Update() {
  ParkTriger* c = center.get();
  // While latched, the zone does nothing until sides and centre are both empty. Without this a
  // vehicle standing still would complete the park again and again.
  if (succeed) {
    if (SidesEmpty() && (!c || c->hitCount() == 0)) succeed = false;
    return;
  }
  if (!c || c->hitCount() == 0) {
    if (ParkInfo* b = bar.get()) b->Hide();
    return;
  }
  Transform* probe = c->target();
  // Null when the probes still listed have all been destroyed.
  if (!probe) return;
  targetSpeed = 0.0f;
  // The body is looked for on the root of the probe's hierarchy. Only x and z count, so bouncing
  // on the suspension does not matter: a velocity of (0.03, 5, 0.04) gives 0.05, below the limit
  // of 0.1. Without a Rigidbody the speed stays 0 and counts as at rest.
  if (auto* rb = probe->root()->gameObject()->GetComponent<engine::Rigidbody>()) {
    const glm::vec3 v = rb->velocity();
    targetSpeed = std::sqrt(v.x * v.x + v.z * v.z);
  }
  // Stays 0 when reverse parking is allowed, so the angle test below passes in either direction.
  angle = 0.0f;
  if (!supportInverseParking) {
    const glm::vec3 a = probe->forward(), b = transform()->forward();
    const float root = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // Angle in degrees between the two forward vectors. The clamp keeps rounding from pushing the
    // cosine past 1, where acos gives NaN and the comparison below would fail; vectors of almost
    // no length give 0.
    angle = root < 1e-15f ? 0.0f : std::acos(std::clamp(glm::dot(a, b) / root, -1.0f, 1.0f)) * 57.29578f;
  }
  const bool holds = SidesEmpty() && c->hitCount() > 0 && targetSpeed < 0.1f && angle < 90.0f;
  if (holds) {
    if (!kelvorTarget && CarParkGameRule::single) kelvorTarget = CarParkGameRule::single->kelvor;
    // With clearTrashParkArea set, the truck must be known and carry a load above zero. Otherwise
    // the hold time stands still: it neither grows nor is reset, and no bar is made.
    const bool emptyStation = clearTrashParkArea && !(kelvorTarget && kelvorTarget->load.value() > 0.0f);
    if (!emptyStation) {
      // The bar is made on the first frame that holds, as a child of the zone, and again after a
      // success has destroyed it. A template loaded by name is kept in parkinfo for the next time.
      if (!bar) {
        GameObject* tmpl = parkinfo.get();
        if (!tmpl) {
          tmpl = engine::Resources::LoadTemplate("ParkInfo");
          parkinfo = Ref<GameObject>(tmpl);
        }
        if (tmpl) {
          GameObject* g = engine::Instantiate(tmpl, transform(), false);
          bar = Ref<ParkInfo>(g ? g->GetComponent<ParkInfo>() : nullptr);
        }
        if (!bar && !warnedBar_) {
          warnedBar_ = true;
          engine::Debug::LogError("ParkArea '" + gameObject()->name() + "': no progress bar (template \"ParkInfo\")", this);
        }
      }
      // The bar shows the progress of the frame before, since progress is recomputed only at the
      // end. With completeTime 2, a time of 0.5 gives 0.25, which the bar shows on the next
      // holding frame.
      const float previous = progress;
      time += engine::Time::deltaTime();
      ParkInfo* b = bar.get();
      if (time >= completeTime) {
        if (GameObject* g = parkareashow.get()) g->SetActive(false);
        // The marker returns after five seconds, whether or not the vehicle has left.
        Invoke("ResetShow", 5.0f);
        // Set before the messages go out, so that their receivers already find the zone completed.
        succeed = true;
        time = completeTime;
        if (b) {
          b->SetBar(previous);
          engine::Object::Destroy(b->gameObject());
          bar.reset();
          // Keeps the block below from using the bar just destroyed.
          b = nullptr;
        }
        SendMessage("ParkOK", engine::MethodArg(probe->gameObject()));
        if (!ParkCompleteSendMessge.empty())
          engine::NotificationCenter::DefaultCenter().PostNotification(this, ParkCompleteSendMessge);
      }
      if (b) {
        b->SetBar(previous);
        if (b->targetParkType != parkType) b->SetType(parkType);
      }
    }
  } else {
    // Posted only if some hold time had been gathered, so driving through without stopping is no
    // failure. As time is then zeroed, a broken hold is reported once.
    if (time > 0.0f && !ParkFailSendMessage.empty())
      engine::NotificationCenter::DefaultCenter().PostNotification(this, ParkFailSendMessage);
    time = 0.0f;
  }
  // Avoids a division by zero; a zone with completeTime 0 completes on its first holding frame.
  progress = completeTime > 0.0f ? time / completeTime : 1.0f;
}

// ---------------------------------------------------------------- death zones
void DeadZone::OnTriggerEnter(engine::Collider& other) {
  if (IsProbe(other) && CarParkGameRule::single) CarParkGameRule::single->SendMessage("CarDead2");
}
void DeadZone::OnTriggerExit(engine::Collider& other) {
  // Leaving sends the same message as entering, so a probe that starts inside is caught on its way
  // out.
  if (IsProbe(other) && CarParkGameRule::single) CarParkGameRule::single->SendMessage("CarDead2");
}

// Filters by layer instead of by probe name, so any collider on the named layer sets it off.
void DeathTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!enabled()) return;
  if (other.gameObject()->layer() == engine::LayerMask::NameToLayer(triggerLayerName))
    engine::NotificationCenter::DefaultCenter().PostNotification(this, "TriggerDeathHole");
}

// ---------------------------------------------------------------- decorations
void ParkTextrues::Start() {
  if (auto* r = GetComponent<engine::MeshRenderer>())
    if (engine::Material* m = r->material.get()) m->SetColor("_TintColor", color);
}

void ParkTextrues::Update() {
  vec.x += speed * engine::Time::deltaTime();
  if (auto* r = GetComponent<engine::MeshRenderer>())
    if (engine::Material* m = r->material.get()) m->SetTextureOffset("_MainTex", vec);
  // Starts over once the offset has passed 1; at speed 1 a cycle takes about a second.
  if (vec.x > 1.0f) vec.x = 0.0f;
}

// The two Get methods copy the part's present scale into the stored fields; the two Set methods
// write the stored scale back to the part.
void TransferMatrix::GetNormalScale() {
  if (tempMatrix) normalScale = tempMatrix->localScale();
}
void TransferMatrix::GetTargetScale() {
  if (tempMatrix) targetScale = tempMatrix->localScale();
}
void TransferMatrix::SetNormalScale() {
  if (tempMatrix) tempMatrix->localScale(normalScale);
}
void TransferMatrix::SetTargetScale() {
  if (tempMatrix) tempMatrix->localScale(targetScale);
}

void TransferMatrix::Update() {
  ParkArea* z = targetParkArea.get();
  // Acts only when the flag changes. oldState starts as true, so the first Update on a zone that
  // has not succeeded applies normalScale.
  if (!z || z->succeed == oldState) return;
  oldState = z->succeed;
  oldState ? SetTargetScale() : SetNormalScale();
}
