/*
 * Switches button and tab looks, plays press sounds, mirrors visibility and offers destroy actions
 * to scene events. The behaviours are independent of each other and mostly tolerate unset
 * references, by skipping the part or logging it. ChangeImage is the one with shared state:
 * members enter a static map by group name in Awake, and ChangeImageState then walks a group and
 * lets SetImage switch the members whose state differs. The registration blocks at the end make
 * fields and operations reachable by name.
 */
#include "ui/Kit/Buttons.h"

#include <algorithm>

#include "core/Sound/SoundSetting.h"
#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "ui/Tween/UITween.h"

using engine::Debug;

namespace {
// Takes null or destroyed objects without effect, and leaves an object alone when it already has
// the wanted state.
void SetActiveIfDiffers(engine::GameObject* go, bool on) {
  if (engine::IsAlive(go) && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

// ---------------------------------------------------------------- tab button

void ThreeStateButton::SetChoosed(bool flag) {
  // The missing look is logged once per button; the remaining parts still switch.
  if (!selectedObj && !warnedNoLook_) {
    warnedNoLook_ = true;
    Debug::LogError("ThreeStateButton on " + gameObject()->name() + ": no chosen look to show", this);
  }
  SetActiveIfDiffers(selectedObj.get(), flag);
  // The normal look is the image on the button's object, or on this object when _button is unset.
  // Only the image component is disabled, so the object itself stays active.
  engine::GameObject* own = _button ? _button->gameObject() : gameObject();
  if (auto* img = own->GetComponent<engine::ui::Image>()) img->enabled(!flag);
  SetActiveIfDiffers(belongGameobject.get(), !flag);
  // This toggles the dot's image component, while SetLight and SetResPoint toggle the dot's
  // object. The two states are kept apart: a dot lit while the tab is chosen stays hidden and
  // appears once the tab is no longer chosen.
  if (redPoint) redPoint->enabled(!flag);
  choosed = flag;
}

void ThreeStateButton::SetChoosed(ThreeStateButton* item, bool flag) {
  if (engine::IsAlive(item)) item->SetChoosed(flag);
}

// Gives every listed tab the same flag. To choose one tab of a row, pass false for the list first
// and then true for that tab.
void ThreeStateButton::SetChoosed(bool flag, const std::vector<engine::Ref<ThreeStateButton>>& items) {
  for (auto& i : items)
    if (i) i->SetChoosed(flag);
}

// Reads the chosen look itself and not the choosed field, so a tab without selectedObj reports
// false even after SetChoosed(true).
bool ThreeStateButton::IsChoosed() const { return selectedObj && selectedObj->activeSelf(); }

// Does the same as SetLight, except that a missing dot is ignored without a log entry.
void ThreeStateButton::SetResPoint(bool setEnable) {
  if (redPoint) SetActiveIfDiffers(redPoint->gameObject(), setEnable);
}

void ThreeStateButton::SetLight(bool isLight) {
  if (!redPoint) {
    // A tab without a notice dot has nothing to light; said once.
    if (!warnedNoDot_)
      Debug::LogError("ThreeStateButton on " + gameObject()->name() + ": no red dot to light", this);
    warnedNoDot_ = true;
    return;
  }
  SetActiveIfDiffers(redPoint->gameObject(), isLight);
}

void ThreeStateButton::SetLight(ThreeStateButton* item, bool isLight) {
  if (engine::IsAlive(item)) item->SetLight(isLight);
}

void ThreeStateButton::SetLight(bool isLight, const std::vector<engine::Ref<ThreeStateButton>>& items) {
  for (auto& i : items)
    if (i) i->SetLight(isLight);
}

// The references are cleared before each search, so a missing child ends as null and not as a
// leftover from earlier. belongGameobject has no conventional child and is left as it is.
void ThreeStateButton::Reset() {
  _button = GetComponent<engine::ui::Button>();
  redPoint = nullptr;
  if (engine::Transform* t = transform()->Find("RedPoint")) redPoint = t->gameObject()->GetComponent<engine::ui::Image>();
  selectedObj = nullptr;
  if (engine::Transform* t = transform()->Find("SelectedImage")) selectedObj = t->gameObject();
}

// ---------------------------------------------------------------- sprite swap

void ClickChangeSprite::Show(engine::ui::Sprite* s) {
  if (!_iamge) {
    Debug::LogError("ClickChangeSprite on " + gameObject()->name() + ": no image to change", this);
    return;
  }
  _iamge->sprite = s;
  // The image takes the size of the new sprite, so a size set by hand on the image is lost at the
  // first change.
  _iamge->SetNativeSize();
}

// Records the state as well as the picture; ActivateState and NoActivateState below change the
// picture and leave isActivate untouched.
void ClickChangeSprite::ChangeState(bool bol) {
  isActivate = bol;
  Show(bol ? ActivateSprite.get() : NoActivateSprite.get());
}

void ClickChangeSprite::ActivateState() { Show(ActivateSprite.get()); }
void ClickChangeSprite::NoActivateState() { Show(NoActivateSprite.get()); }

// ---------------------------------------------------------------- click sound

void ButtonSoundOnClick::Start() {
  // A missing clip is logged but the source is still made; OnPointerDown checks the clip and stays
  // silent.
  if (!click) Debug::LogError("ButtonSoundOnClick on " + gameObject()->name() + ": no click sound", this);
  auto* s = gameObject()->AddComponent<engine::AudioSource>();
  SoundSetting::AdditionSoundAudio(s, false);
  s->clip = click;
  s->loop = false;
  // Replaces whatever source was set before, so the added one is the one that plays.
  source = s;
}

void ButtonSoundOnClick::OnPointerDown(engine::ui::PointerEventData&) {
  // The prepared click plays on every press (muted with the sound switch).
  if (source && source->clip) source->Play();
}

// ---------------------------------------------------------------- visibility follower

void AttachTarget::TestActiveSelf() {
  // "None" tells an unset or destroyed target apart from an inactive one, which gives "False".
  auto flag = [](const engine::Ref<engine::GameObject>& g) {
    return g ? (g->activeSelf() ? std::string("True") : std::string("False")) : std::string("None");
  };
  Debug::Log(flag(attachTarget), this);
  Debug::Log(flag(attachTarget2), this);
}

void AttachTarget::Start() {
  BG = GetComponent<engine::ui::Image>();
  if (!BG) Debug::LogError("AttachTarget on " + gameObject()->name() + ": no image of its own to show", this);
}

// Runs each frame and toggles only the image component, so this object stays active and keeps
// following. With isReturn the image is the opposite of targetImage, and is left alone if that is
// unset. Otherwise it shows while at least one target is active: on and off gives shown, both off
// or unset gives hidden. activeSelf is the target's own switch and ignores inactive parents.
void AttachTarget::Update() {
  if (!isAttachActive || !BG) return;
  if (isReturn) {
    if (targetImage) BG->enabled(!targetImage->enabled());
  } else {
    BG->enabled((attachTarget && attachTarget->activeSelf()) || (attachTarget2 && attachTarget2->activeSelf()));
  }
}

// ---------------------------------------------------------------- scene actions

void GameObjectSet::ToggleActive() { gameObject()->SetActive(!gameObject()->activeSelf()); }

// The delayed call goes by name, so this string has to match the "Destroy" entry registered below,
// whose form without an argument destroys at once.
void GameObjectSet::Destroy(float delaytime) { Invoke("Destroy", delaytime); }

void GameObjectSet::Destroy() { engine::Object::Destroy(gameObject()); }

// Sets the time scale to 1 whatever it was before, for objects that are shown while the game is
// paused or slowed.
void GameObjectSet::DestroyRecovyTime() {
  TimeManager::scale(1.0f);
  engine::Object::Destroy(gameObject());
}

// ---------------------------------------------------------------- image groups

std::map<std::string, std::vector<engine::Ref<ChangeImage>>> ChangeImage::allChangeImage;

// The first member of a name creates its group. Destroyed members are dropped before the search,
// and a member already listed is not added again, so Awake followed by an explicit
// AddToGroupChangeImage leaves one entry.
void ChangeImage::AddChangeImage(const std::string& typeName, ChangeImage* changeImage) {
  if (!engine::IsAlive(changeImage)) return;
  auto& list = allChangeImage[typeName];
  engine::RemoveDead(list);
  if (std::find(list.begin(), list.end(), engine::Ref<ChangeImage>(changeImage)) == list.end())
    list.emplace_back(changeImage);
}

void ChangeImage::AddToGroupChangeImage() { AddChangeImage(TypeName, this); }

// Every member is set by comparing its ImageName: with members a, b and c, showing "b" activates b
// and deactivates a and c. A showName that matches nobody switches the whole group off, and
// members sharing the name all go on.
void ChangeImage::ChangeImageState(const std::string& typeName, const std::string& showName) {
  auto it = allChangeImage.find(typeName);
  if (it == allChangeImage.end()) {
    Debug::LogError("不存在该类型--->" + typeName);
    return;
  }
  engine::RemoveDead(it->second);
  auto members = it->second;  // a member may register others while switching
  // The handle is tested again in the loop because switching one member may destroy another.
  for (auto& m : members)
    if (m) m->SetImage(m->ImageName == showName);
}

void ChangeImage::SetImage(bool bol) {
  // Repeating the current state does nothing, so the animation is not replayed when the group is
  // switched to the member already shown.
  if (bol == isActivate) return;
  isActivate = bol;
  if (_image) _image->sprite = bol ? ActivateImage : NoActivateImage;
  if (UiAnimation) {
    if (bol)
      UiAnimation->Show();
    else
      UiAnimation->Hide();
  }
}

// A member without a group name stays out until AddToGroupChangeImage or AddChangeImage is called
// for it.
void ChangeImage::Awake() {
  if (!TypeName.empty()) AddToGroupChangeImage();
}

// Image and button come from this object and are added if missing, replacing any set reference.
// UiAnimation is looked up only when unset, so it may belong to another object.
void ChangeImage::Start() {
  _image = GetComponent<engine::ui::Image>();
  if (!_image) _image = gameObject()->AddComponent<engine::ui::Image>();
  button = GetComponent<engine::ui::Button>();
  if (!button) button = gameObject()->AddComponent<engine::ui::Button>();
  if (!UiAnimation) UiAnimation = GetComponent<UITween>();
}

// ---------------------------------------------------------------- registration

KELVOR_REGISTER(ThreeStateButton) {
  using T = ThreeStateButton;
  r.Field("_button", &T::_button)
      .Field("redPoint", &T::redPoint)
      .Field("selectedObj", &T::selectedObj)
      .Field("belongGameobject", &T::belongGameobject)
      .Field("choosed", &T::choosed);
  // The casts pick the one-argument member among the overloads; the bare name would be ambiguous.
  r.Method("SetChoosed", static_cast<void (T::*)(bool)>(&T::SetChoosed))
      .Method("SetResPoint", &T::SetResPoint)
      .Method("SetLight", static_cast<void (T::*)(bool)>(&T::SetLight))
      .Method("Reset", &T::Reset);
}

KELVOR_REGISTER(ClickChangeSprite) {
  using T = ClickChangeSprite;
  r.Field("button", &T::button)
      .Field("_iamge", &T::_iamge)
      .Field("isActivate", &T::isActivate)
      .Field("ActivateSprite", &T::ActivateSprite)
      .Field("NoActivateSprite", &T::NoActivateSprite)
      .Field("ButtonName", &T::ButtonName);
  r.Method("ChangeState", &T::ChangeState)
      .Method("ActivateState", &T::ActivateState)
      .Method("NoActivateState", &T::NoActivateState);
}

KELVOR_REGISTER(ButtonSoundOnClick) {
  r.Field("click", &ButtonSoundOnClick::click).Field("source", &ButtonSoundOnClick::source);
}

KELVOR_REGISTER(AttachTarget) {
  using T = AttachTarget;
  r.Field("isAttachActive", &T::isAttachActive)
      .Field("isReturn", &T::isReturn)
      .Field("attachTarget", &T::attachTarget)
      .Field("targetImage", &T::targetImage)
      .Field("attachTarget2", &T::attachTarget2)
      .Field("BG", &T::BG);
  r.Method("TestActiveSelf", &T::TestActiveSelf);
}

KELVOR_REGISTER(DependTarget) {
  r.Field("dependActive", &DependTarget::dependActive).Field("targetGameobject", &DependTarget::targetGameobject);
}

KELVOR_REGISTER(GameObjectSet) {
  using T = GameObjectSet;
  r.Method("ToggleActive", &T::ToggleActive).Method("DestroyRecovyTime", &T::DestroyRecovyTime);
  // One entry for both forms: with a delay it waits, without it destroys.
  r.MethodFn("Destroy", [](T& g, const engine::MethodArg* a) {
    if (!a || a->empty()) {
      g.Destroy();
      return true;
    }
    auto d = a->As<float>();
    // An argument that is not a float makes the call fail, and nothing is destroyed.
    if (!d) return false;
    g.Destroy(*d);
    return true;
  });
}

KELVOR_REGISTER(ChangeImage) {
  using T = ChangeImage;
  r.Field("TypeName", &T::TypeName)
      .Field("_image", &T::_image)
      .Field("ImageName", &T::ImageName)
      .Field("ActivateImage", &T::ActivateImage)
      .Field("NoActivateImage", &T::NoActivateImage)
      .Field("button", &T::button)
      .Field("isActivate", &T::isActivate)
      .Field("UiAnimation", &T::UiAnimation)
      .Field("ClickEvent", &T::ClickEvent);
  r.Method("AddToGroupChangeImage", &T::AddToGroupChangeImage).Method("SetImage", &T::SetImage);
}

KELVOR_REGISTER(SetStarSchedule) { r.Field("judu", &SetStarSchedule::judu); }
