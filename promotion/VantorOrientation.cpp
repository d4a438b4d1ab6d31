/*
 * Keeps the device's screen orientation and a canvas's reference resolution in step. The manager
 * stores a target configuration, first forces one concrete orientation that suits it, and its
 * Update hands over to auto rotation once the device is turned to another allowed direction. The
 * canvas component compares the canvas shape with the screen direction, swaps width and height
 * through a coroutine and toggles separate portrait and landscape object sets. The two meet in
 * OnEnable and OnDisable, where the component can ask the manager for its own orientation and
 * later for the initial one. That initial configuration is class-wide and has to be captured
 * before the first orientation change.
 */
#include "promotion/VantorOrientation.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorDetailFillItem.h"

using VantorSystem::ScreenOrientationConfig;
using VantorSystem::VantorCanvasOrientation;
using VantorSystem::VantorOrientationManager;

namespace {
// The constant only gives the lambda a place to run during static initialization; its value is not
// read here, hence maybe_unused.
[[maybe_unused]] const bool kOrientationEnum = [] {
  using engine::ScreenOrientation;
  engine::RegisterEnum<ScreenOrientation>("ScreenOrientation",
                                          {{"Unknown", ScreenOrientation::Unknown},
                                           {"Portrait", ScreenOrientation::Portrait},
                                           {"PortraitUpsideDown", ScreenOrientation::PortraitUpsideDown},
                                           {"LandscapeLeft", ScreenOrientation::LandscapeLeft},
                                           {"LandscapeRight", ScreenOrientation::LandscapeRight},
                                           {"AutoRotation", ScreenOrientation::AutoRotation}});
  return true;
}();
}  // namespace

KELVOR_REGISTER_STRUCT(ScreenOrientationConfig) {
  r.Field("name", &ScreenOrientationConfig::name)
      .Field("orientation", &ScreenOrientationConfig::orientation)
      .Field("autorotateToLandscapeRight", &ScreenOrientationConfig::autorotateToLandscapeRight)
      .Field("autorotateToLandscapeLeft", &ScreenOrientationConfig::autorotateToLandscapeLeft)
      .Field("autorotateToPortrait", &ScreenOrientationConfig::autorotateToPortrait)
      .Field("autorotateToPortraitUpsideDown", &ScreenOrientationConfig::autorotateToPortraitUpsideDown);
}

KELVOR_REGISTER_AS(VantorSystem::VantorOrientationManager, "VantorOrientationManager") {
  r.Field("allowPortraitUpsideDown", &VantorOrientationManager::allowPortraitUpsideDown)
      .Method("SetToInitOrientationConfig", &VantorOrientationManager::SetToInitOrientationConfig);
}

KELVOR_REGISTER_AS(VantorSystem::VantorCanvasOrientation, "VantorCanvasOrientation") {
  r.Field("showDebugLog", &VantorCanvasOrientation::showDebugLog)
      .Field("_canvasOrientationChangeEvent", &VantorCanvasOrientation::_canvasOrientationChangeEvent)
      .Field("portraitStateItems", &VantorCanvasOrientation::portraitStateItems)
      .Field("landscapeStateItems", &VantorCanvasOrientation::landscapeStateItems)
      .Field("detectCanvasOrientation", &VantorCanvasOrientation::detectCanvasOrientation)
      .Field("detectCanvasOrientationDelay", &VantorCanvasOrientation::detectCanvasOrientationDelay)
      .Field("setDeviceOrientation", &VantorCanvasOrientation::setDeviceOrientation)
      .Field("_rootCanvasScaler", &VantorCanvasOrientation::_rootCanvasScaler)
      .Field("targetScreenOrientation", &VantorCanvasOrientation::targetScreenOrientation)
      .Method("CheckCanvasOrientation", &VantorCanvasOrientation::CheckCanvasOrientation)
      .Method("TriggerOrientationChangeEvent", &VantorCanvasOrientation::TriggerOrientationChangeEvent);
}

namespace VantorSystem {

namespace {
using Rot = engine::ScreenRotation;

// Screen and device orientations are compared and cast as plain numbers, so both enums must agree
// on 1 to 4: portrait, portrait upside down, landscape left, landscape right. Renumbering one of
// them would break the casts and the range checks below.
int N(ScreenOrientation o) { return static_cast<int>(o); }
int N(DeviceOrientation o) { return static_cast<int>(o); }

std::string Name(ScreenOrientation o) { return engine::EnumName(o); }

// A function-local static is built on the first call, so the reference is usable whatever the
// order of static initialization.
engine::Ref<VantorOrientationManager>& InstanceRef() {
  static engine::Ref<VantorOrientationManager> instance;
  return instance;
}

ScreenOrientationConfig UnnamedAutoRotation() { return ScreenOrientationConfig{}; }
}  // namespace

// The name doubles as the "already captured" mark: InitOrientationConfig replaces this placeholder
// as long as its name is empty.
ScreenOrientationConfig ScreenOrientationConfig::initOrientationConfig = UnnamedAutoRotation();

// ------------------------------------------------------------------ configuration record

bool ScreenOrientationConfig::CheckIsAutoRotation() const {
  // The flags add up as 0 or 1 each. Left and right landscape together give 2 and count as auto
  // rotation; portrait alone gives 1 and is as good as a fixed orientation.
  int on = autorotateToLandscapeRight + autorotateToLandscapeLeft + autorotateToPortrait + autorotateToPortraitUpsideDown;
  return on > 1;
}

// Takes a snapshot of the current engine settings. The orientation read first is the concrete one
// on screen, so it is replaced with AutoRotation when more than one direction is allowed;
// otherwise restoring the snapshot would lock the screen to the direction it had at that moment.
ScreenOrientationConfig ScreenOrientationConfig::GetOrientationConfig() {
  ScreenOrientationConfig c;
  c.orientation = VantorOrientationManager::screenOrientation();
  c.autorotateToLandscapeRight = Rot::autorotateToLandscapeRight();
  c.autorotateToLandscapeLeft = Rot::autorotateToLandscapeLeft();
  c.autorotateToPortrait = Rot::autorotateToPortrait();
  c.autorotateToPortraitUpsideDown = Rot::autorotateToPortraitUpsideDown();
  if (c.CheckIsAutoRotation()) c.orientation = ScreenOrientation::AutoRotation;
  return c;
}

// Captures on the first call and returns the same record from then on. A first call made after the
// orientation was changed would record the changed state as the initial one; Instance() therefore
// calls it while creating the manager. The result is a reference to the shared record, so writing
// through it changes it for everyone.
ScreenOrientationConfig& ScreenOrientationConfig::InitOrientationConfig() {
  if (initOrientationConfig.name.empty()) {
    initOrientationConfig = GetOrientationConfig();
    initOrientationConfig.name = "Init Orientation Config";
  }
  return initOrientationConfig;
}

// Both landscape sides fold into LandscapeLeft because the canvas code tells only Portrait and
// LandscapeLeft apart. A value without a direction of its own, such as AutoRotation, yields the
// direction the screen has now.
ScreenOrientation ScreenOrientationConfig::ClampScreenDirectionType(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::PortraitUpsideDown: return ScreenOrientation::Portrait;
    case ScreenOrientation::LandscapeLeft:
    case ScreenOrientation::LandscapeRight: return ScreenOrientation::LandscapeLeft;
    default: return VantorOrientationManager::screenDirection();
  }
}

std::string ScreenOrientationConfig::ToString() const {
  // The name is passed last but printed first. The flags appear as landscape left, landscape
  // right, portrait, upside down, while SetOrientationConfig takes right before left.
  return engine::Format("{5} Config {0}:{1},{2},{3},{4}", Name(orientation), autorotateToLandscapeLeft,
                        autorotateToLandscapeRight, autorotateToPortrait, autorotateToPortraitUpsideDown, name);
}

// ------------------------------------------------------------------ manager: instance and queries

VantorOrientationManager* VantorOrientationManager::Instance() {
  auto& ref = InstanceRef();
  if (!ref && firstInit) {
    firstInit = false;
    auto* go = engine::GameObject::Create(GetTargetName());
    auto* m = go->AddComponent<VantorOrientationManager>();
    m->target.name = "TargetOrientation";
    // Read before the caller gets the manager and can apply a configuration through it, so it
    // still shows the untouched state.
    m->oldInitOrientationConfig = ScreenOrientationConfig::InitOrientationConfig();
    engine::Object::DontDestroyOnLoad(go);
    ref = engine::Ref<VantorOrientationManager>(m);
  }
  return ref.get();
}

// Drops the reference without destroying the object, lets Instance() create a manager again and
// makes the next InitOrientationConfig capture afresh.
void VantorOrientationManager::ResetStatics() {
  InstanceRef() = engine::Ref<VantorOrientationManager>();
  firstInit = true;
  ScreenOrientationConfig::initOrientationConfig = UnnamedAutoRotation();
}

void VantorOrientationManager::OnDestroy() {
  // The comparison keeps a second manager, should one exist, from clearing the reference to the
  // registered one when it goes away.
  if (InstanceRef().get() == this) InstanceRef() = engine::Ref<VantorOrientationManager>();
}

// In the editor the window's shape stands in for the orientation: 1920x1080 reads as
// LandscapeRight, 1080x1920 and also a square window as Portrait.
ScreenOrientation VantorOrientationManager::screenOrientation() {
  if (engine::Platform::isEditor())
    return engine::Screen::width() > engine::Screen::height() ? ScreenOrientation::LandscapeRight
                                                              : ScreenOrientation::Portrait;
  return Rot::orientation();
}

// Reduces the orientation to two values: either landscape side becomes LandscapeLeft, everything
// else, including an unknown value, Portrait.
ScreenOrientation VantorOrientationManager::screenDirection() {
  ScreenOrientation o = screenOrientation();
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight
             ? ScreenOrientation::LandscapeLeft
             : ScreenOrientation::Portrait;
}

DeviceOrientation VantorOrientationManager::deviceOrientation() {
  if (engine::Platform::isEditor())
    return engine::Screen::width() > engine::Screen::height() ? DeviceOrientation::LandscapeRight
                                                              : DeviceOrientation::Portrait;
  return Rot::deviceOrientation();
}

// A device reading outside 1 to 4 names no screen edge, so the current screen orientation is used
// in its place.
int VantorOrientationManager::deviceDirection() {
  int d = N(deviceOrientation());
  return d >= 1 && d <= 4 ? d : N(screenOrientation());
}

// On false, direction is left untouched, so the caller's earlier value survives.
bool VantorOrientationManager::GetTargetScreenDirection(int device, ScreenOrientation& direction) {
  if (device < 1 || device > 4) return false;
  direction = static_cast<ScreenOrientation>(device);
  return true;
}

// Tells whether orientation number o is permitted by c. Under AutoRotation the flags decide,
// otherwise the fixed orientation does. In both cases 3 passes when either landscape side is
// permitted, while 4 needs the right side itself; numbers outside 1 to 4 are refused.
bool VantorOrientationManager::CheckIsAvailableOrientation(int o, const ScreenOrientationConfig& c) {
  if (c.orientation == ScreenOrientation::AutoRotation) {
    switch (o) {
      case 1: return c.autorotateToPortrait;
      case 2: return c.autorotateToPortraitUpsideDown;
      case 3: return c.autorotateToLandscapeLeft || c.autorotateToLandscapeRight;
      case 4: return c.autorotateToLandscapeRight;
      default: return false;
    }
  }
  int fixed = N(c.orientation);
  if (o == 1 || o == 2 || o == 4) return o == fixed;
  if (o == 3) return fixed == 3 || fixed == 4;
  return false;
}

// Sets the orientation and reads it back to find out whether the platform supports upside-down
// portrait. If 2 was requested and the screen still reports 1, the caller's flag is cleared, and
// later targets drop the upside-down option.
void VantorOrientationManager::SetScreenOrientationAndCheckUpsideDown(ScreenOrientation o, bool& allowance) {
  Rot::orientation(o);
  if (o == ScreenOrientation::PortraitUpsideDown && allowance && Rot::orientation() == ScreenOrientation::Portrait)
    allowance = false;
}

// ------------------------------------------------------------------ manager: applying

void VantorOrientationManager::SetOrientationConfig(const ScreenOrientationConfig& c) {
  // Four neighbouring bools follow the orientation, right before left; the compiler would not
  // notice a swap. Because they are passed by value, c may even be the manager's own target.
  SetOrientationConfig(c.orientation, c.autorotateToLandscapeRight, c.autorotateToLandscapeLeft,
                       c.autorotateToPortrait, c.autorotateToPortraitUpsideDown);
}

void VantorOrientationManager::SetOrientationConfig(ScreenOrientation orientation, bool landscapeRight,
                                                    bool landscapeLeft, bool portrait, bool portraitUpsideDown) {
  target.orientation = orientation;
  target.autorotateToLandscapeRight = landscapeRight;
  target.autorotateToLandscapeLeft = landscapeLeft;
  target.autorotateToPortrait = portrait;
  // Upside down needs both the request and the manager's permission, which a failed attempt may
  // have withdrawn.
  target.autorotateToPortraitUpsideDown = portraitUpsideDown && allowPortraitUpsideDown;

  // Both readings are taken before anything is set, since setting an orientation may change what
  // the screen reports.
  const ScreenOrientation a = screenOrientation();
  const int d = N(deviceOrientation());
  hasSetAutoRotation = false;
  if (orientation != ScreenOrientation::AutoRotation) {
    // Cancels a check left pending by an earlier auto-rotation call; otherwise Update would soon
    // replace the fixed orientation.
    needCheckScreenRotation = false;
    preOrientation = a;
    SetScreenOrientationAndCheckUpsideDown(orientation, allowPortraitUpsideDown);
    return;
  }

  const ScreenOrientationConfig& t = target;
  ScreenOrientation c;
  // Picks the orientation to show until the device is turned, in order of least disturbance: the
  // current one if allowed, then the way the device is held, then the one before the previous
  // call, then a fallback. Example: the target allows both landscapes only, and screen, device and
  // preOrientation are all portrait. The first three choices fail and the fallback gives
  // LandscapeRight.
  if (CheckIsAvailableOrientation(N(a), t)) {
    c = a;
  } else if ((d == 1 && t.autorotateToPortrait) || (d == 2 && t.autorotateToPortraitUpsideDown) ||
             (d == 3 && t.autorotateToLandscapeLeft) || (d == 4 && t.autorotateToLandscapeRight)) {
    c = static_cast<ScreenOrientation>(d);
  } else if (preOrientation != ScreenOrientation::AutoRotation && CheckIsAvailableOrientation(N(preOrientation), t)) {
    c = preOrientation;
  } else {
    using O = ScreenOrientation;
    // Reached only when the current orientation is not allowed, so no case offers its own as a
    // wanted choice. For LandscapeLeft neither landscape side can be allowed, as 3 accepts both,
    // which is why only the portraits are tried. Portrait at the end of the landscape cases covers
    // a target with no direction allowed at all.
    switch (a) {
      case O::Portrait: c = t.autorotateToPortraitUpsideDown ? O::PortraitUpsideDown : O::LandscapeRight; break;
      case O::PortraitUpsideDown: c = t.autorotateToPortrait ? O::Portrait : O::LandscapeRight; break;
      case O::LandscapeLeft:
        c = t.autorotateToPortrait ? O::Portrait : t.autorotateToPortraitUpsideDown ? O::PortraitUpsideDown : O::Portrait;
        break;
      case O::LandscapeRight:
        c = t.autorotateToLandscapeLeft ? O::LandscapeLeft
            : t.autorotateToPortrait    ? O::Portrait
            : t.autorotateToPortraitUpsideDown ? O::PortraitUpsideDown
                                               : O::Portrait;
        break;
      default:
        VantorDebug::LogError(engine::Format(
            "this shouldn't happen. didn't find target orientation. keep oldOrientation {0} as tempOrientation",
            Name(preOrientation)));
        // Still the value from the previous call, because it is overwritten only after the choice
        // is made.
        c = preOrientation;
        break;
    }
  }
  // From here on Update waits for the device. The order matters: preOrientation may have been used
  // in the choice above, so it takes the new value only now.
  needCheckScreenRotation = true;
  preOrientation = a;
  tempOrientation = c;
  SetScreenOrientationAndCheckUpsideDown(c, allowPortraitUpsideDown);
}

// Waits until the device is held in an allowed direction other than the forced one, then starts
// real auto rotation. With tempOrientation 4 and both landscapes allowed, readings 1 and 4 change
// nothing; 3 turns the screen to LandscapeLeft and ends the wait. Starting earlier could let the
// screen turn straight back to match how the device is held.
void VantorOrientationManager::Update() {
  if (!needCheckScreenRotation) return;
  const int d = N(deviceOrientation());
  if (d < 1 || d > 4 || d == N(tempOrientation) || !CheckIsAvailableOrientation(d, target)) return;
  SetScreenOrientationAndCheckUpsideDown(static_cast<ScreenOrientation>(d), allowPortraitUpsideDown);
  // The flags are written before the orientation, so that auto rotation begins with the new set of
  // permitted directions and not with the old one.
  Rot::autorotateToLandscapeRight(target.autorotateToLandscapeRight);
  Rot::autorotateToLandscapeLeft(target.autorotateToLandscapeLeft);
  Rot::autorotateToPortrait(target.autorotateToPortrait);
  Rot::autorotateToPortraitUpsideDown(target.autorotateToPortraitUpsideDown);
  Rot::orientation(target.orientation);
  needCheckScreenRotation = false;
  hasSetAutoRotation = true;
}

std::string VantorOrientationManager::GetTargetConfigInfo() const {
  return oldInitOrientationConfig.ToString() + "\n" + target.ToString() +
         engine::Format("\npre:{0}, temp:{1}, needCheck:{2}, hasSetAuto:({3})", Name(preOrientation),
                        Name(tempOrientation), needCheckScreenRotation, hasSetAutoRotation);
}

// ------------------------------------------------------------------ canvas component

engine::ui::CanvasScaler* VantorCanvasOrientation::rootCanvasScaler() {
  // The remembered root marks the search as done, so a hierarchy without a scaler is not searched
  // again every frame. It also means a scaler that the object comes under later is not picked up
  // while that root exists. A scaler assigned beforehand skips the search.
  if (!_rootCanvasScaler && !_rootParentItem) {
    if (auto* s = gameObject()->GetComponentInParent<engine::ui::CanvasScaler>(true))
      _rootCanvasScaler = engine::Ref<engine::ui::CanvasScaler>(s);
    engine::Transform* root = transform();
    while (root->parent()) root = root->parent();
    _rootParentItem = engine::Ref<engine::Transform>(root);
  }
  return _rootCanvasScaler.get();
}

// Without a scaler the canvas is taken to follow the screen. Equal width and height count as
// landscape, since only x < y is portrait.
ScreenOrientation VantorCanvasOrientation::canvasDirection() {
  auto* s = rootCanvasScaler();
  if (!s) return screenDirection();
  return s->referenceResolution.x < s->referenceResolution.y ? ScreenOrientation::Portrait
                                                             : ScreenOrientation::LandscapeLeft;
}

void VantorCanvasOrientation::OnEnable() {
  CheckCanvasOrientation();
  // A switch that never reached its end would leave this set, and Update would then skip both its
  // check and the object sets.
  inChangeCanvasOrientation = false;
  detectCanvasOrientationLeft = detectCanvasOrientationDelay;
  if (showDebugLog)
    VantorDebug::PrintMessage(engine::Format("VantorCanvasOrientation.OnEnable detectCanvasOrientation:({0}), Delay Left:({1})",
                                             detectCanvasOrientation, detectCanvasOrientationLeft),
                              gameObject());
  // Comes after the canvas check, so that check used the screen as it was before. A turn caused
  // here is followed later by Update, if detectCanvasOrientation is on.
  ChangeDeviceToTargetScreenOrientation();
}

void VantorCanvasOrientation::OnDisable() { ChangeDeviceBackToScreenOrientation(); }

void VantorCanvasOrientation::Update() {
  // Once the delay has run out, the check runs every frame in which no switch is under way.
  if (detectCanvasOrientation && !inChangeCanvasOrientation && detectCanvasOrientationLeft <= 0) {
    CheckCanvasOrientation();
  } else if (showDebugLog) {
    std::string canvas = rootCanvasScaler() ? Name(canvasDirection()) : std::string(" null Canvas");
    VantorDebug::PrintMessage(engine::Format(" target : {0}, Canvas : {1}, Device : {2}, Delay Left{3}, inchangeing {4}",
                                             Name(screenDirection()), canvas, deviceDirection(),
                                             detectCanvasOrientationLeft, inChangeCanvasOrientation),
                              gameObject());
  }
  // Unscaled time keeps the delay running while the game is paused through the time scale. With a
  // delay of 1 and frames of 0.4 the value goes 1, 0.6, 0.2, -0.2, so the fourth Update is the
  // first to check; below zero it is no longer changed.
  if (detectCanvasOrientationLeft >= 0) detectCanvasOrientationLeft -= engine::Time::unscaledDeltaTime();
  // Left alone during a switch, because the coroutine sets the object sets itself.
  if (!inChangeCanvasOrientation && (!portraitStateItems.empty() || !landscapeStateItems.empty()))
    SetScreenStateItems();
}

// Starts a switch only when canvas and screen disagree, for example a 1080x1920 canvas on a
// landscape screen. Without a scaler nothing happens, not even the change event.
void VantorCanvasOrientation::CheckCanvasOrientation() {
  auto* scaler = rootCanvasScaler();
  if (!scaler) return;
  ScreenOrientation target = screenDirection();
  // A square canvas counts as landscape whatever is done to it: switching it
  // for a portrait screen would start a new switch (and flip the object
  // sets back and forth) every other frame.
  bool square = scaler->referenceResolution.x == scaler->referenceResolution.y;
  if (target != canvasDirection() && !square) {
    SetCanvasToOrientation(target);
  } else if (showDebugLog) {
    VantorDebug::PrintMessage(
        engine::Format("VantorCanvasOrientation.CheckCanvasOrientation target : {0}, Canvas : {1}, Device : {2}, "
                       "Delay Left{4}, inchangeing {5}, Time: {3} ",
                       Name(target), Name(canvasDirection()), deviceDirection(), engine::Time::unscaledTime(),
                       detectCanvasOrientationLeft, inChangeCanvasOrientation),
        gameObject());
  }
}

void VantorCanvasOrientation::SetCanvasToOrientation(ScreenOrientation target) {
  if (showDebugLog)
    VantorDebug::PrintMessage(
        engine::Format("VantorCanvasOrientation.SetCanvasToOrientation. target : {0}, Canvas : {1}, Device : {2}",
                       Name(target), Name(canvasDirection()), deviceDirection()),
        gameObject());
  StartCoroutine(SetCanvasOrientation(target));
}

engine::Coroutine VantorCanvasOrientation::SetCanvasOrientation(ScreenOrientation target) {
  if (showDebugLog)
    VantorDebug::PrintMessage(engine::Format("VantorCanvasOrientation.SetCanvasOrientation. target:({0})", Name(target)),
                              gameObject());
  if (target == ScreenOrientation::AutoRotation) {
    TriggerOrientationChangeEvent();
    VantorDebug::PrintMessage(engine::Format("VantorCanvasOrientation. Ignore SetCanvasOrientation : {0}", Name(target)),
                              gameObject());
    co_await engine::NextFrame();
  }
  // Holds off further checks from Update until the coroutine is through, so that one turn does not
  // start several switches.
  inChangeCanvasOrientation = true;
  // From here target is either Portrait or LandscapeLeft, the only values the object sets below
  // are compared with.
  target = ScreenOrientationConfig::ClampScreenDirectionType(target);
  if (auto* s = rootCanvasScaler()) {
    // The same two numbers are only reordered, so repeating a switch does no harm: 1920x1080
    // becomes 1080x1920 for portrait and stays that way. Without a scaler this step is skipped,
    // but the object sets and the event still follow.
    float w = s->referenceResolution.x, h = s->referenceResolution.y;
    float small = std::min(w, h), large = std::max(w, h);
    s->referenceResolution = target == ScreenOrientation::Portrait ? glm::vec2{small, large} : glm::vec2{large, small};
  }
  VantorDetailFillItem::SetActive(portraitStateItems, target == ScreenOrientation::Portrait);
  VantorDetailFillItem::SetActive(landscapeStateItems, target == ScreenOrientation::LandscapeLeft);
  // The event waits for the end of the frame, so its handlers find the new resolution and the
  // object sets in place. The flag is held for one more wait, which covers the handlers too.
  co_await engine::WaitForEndOfFrame();
  TriggerOrientationChangeEvent();
  co_await engine::WaitForEndOfFrame();
  inChangeCanvasOrientation = false;
  if (showDebugLog)
    VantorDebug::PrintMessage(engine::Format("VantorCanvasOrientation. End SetCanvasOrientation : {0}", Name(target)),
                              gameObject());
}

void VantorCanvasOrientation::SetScreenStateItems() {
  // The canvas shape wins over the screen, so a square canvas shows the landscape set even on a
  // portrait screen.
  SetScreenStateItems(rootCanvasScaler() ? canvasDirection() : screenDirection());
}

// Expects a direction already reduced to Portrait or LandscapeLeft; with another value,
// LandscapeRight included, both sets would be switched off.
void VantorCanvasOrientation::SetScreenStateItems(ScreenOrientation direction) {
  VantorDetailFillItem::SetActive(portraitStateItems, direction == ScreenOrientation::Portrait);
  VantorDetailFillItem::SetActive(landscapeStateItems, direction == ScreenOrientation::LandscapeLeft);
}

// Counterpart of ChangeDeviceBackToScreenOrientation. Both test setDeviceOrientation at the time
// of the call, so changing it while the component is enabled leaves one half of the pair undone.
void VantorCanvasOrientation::ChangeDeviceToTargetScreenOrientation() {
  if (!setDeviceOrientation) return;
  if (auto* m = VantorOrientationManager::Instance()) m->SetOrientationConfig(targetScreenOrientation);
}

void VantorCanvasOrientation::ChangeDeviceBackToScreenOrientation() {
  if (!setDeviceOrientation) return;
  // The manager may already be gone when the component is disabled, in which case Instance() gives
  // null and the orientation stays as it is.
  if (auto* m = VantorOrientationManager::Instance()) m->SetToInitOrientationConfig();
}

}  // namespace VantorSystem
