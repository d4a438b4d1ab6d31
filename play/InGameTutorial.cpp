/*
 * Shows teaching aids and holds the game at time scale 0 while a hint or tutorial page is up. A
 * Tip destroys itself on a touch once its waiting time is over and may create the next hint.
 * ShowTutorial walks the static list that Awake fills, lets the first component with a matching
 * page show it and stores the target's key; OnFinishTutorial later runs the page's callback and
 * restores the scale. ShowTutorial does not read the key, so a caller that wants a page only once
 * must ask CheckTutorialTrigger first.
 */
#include "play/InGameTutorial.h"

#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/tween/Tween.h"
#include "ui/Tween/UITween.h"

using engine::Ref;
using Target = InGameTutorial::TutorialTarget;

static bool g_tutorialEnum = [] {
  engine::RegisterEnum<Target>("InGameTutorial+TutorialTarget", {{"None", Target::None},
                                                                 {"Pet", Target::Pet},
                                                                 {"Gun", Target::Gun},
                                                                 {"Blance", Target::Blance},
                                                                 {"Gas", Target::Gas},
                                                                 {"Parking", Target::Parking}});
  return true;
}();

KELVOR_REGISTER(Tip) {
  r.Field("nextTip", &Tip::nextTip);
  r.Field("readOver", &Tip::readOver);
  r.Method("ReadOver", &Tip::ReadOver);
}
KELVOR_REGISTER(TipCtrl) {
  r.Method("ShowTip1", &TipCtrl::ShowTip1);
  r.Method("ShowTip2", &TipCtrl::ShowTip2);
}
KELVOR_REGISTER_STRUCT(InGameTutorial::TutorialItems) {
  r.Field("target", &InGameTutorial::TutorialItems::target);
  r.Field("showEvent", &InGameTutorial::TutorialItems::showEvent);
  r.Field("finishEvent", &InGameTutorial::TutorialItems::finishEvent);
}
KELVOR_REGISTER(InGameTutorial) {
  r.Field("items", &InGameTutorial::items);
  r.Method("OnFinishTutorial", &InGameTutorial::OnFinishTutorial);
}

// ---------------------------------------------------------------- hint
void Tip::Start() {
  TimeManager::scale(0.0f);
  Ref<Tip> self(this);
  // Real time: the game is frozen while the hint waits.
  engine::Tweens::DelayedCall(1.0f, [self] {
    if (Tip* t = self.get()) t->ReadOver();
  }).SetTarget(this);
}

void Tip::Update() {
  if (!readOver || !engine::Input::GetMouseButtonDown(0)) return;
  readOver = false;  // one dismissal
  engine::Object::Destroy(gameObject());
  // Time runs again before the next hint is created; if that one carries a Tip, its own Start
  // freezes the game anew.
  TimeManager::scale(1.0f);
  if (!nextTip.empty()) {
    if (engine::GameObject* t = engine::Resources::LoadTemplate(nextTip))
      engine::Instantiate(t);
    else
      engine::Debug::LogError("Tip '" + gameObject()->name() + "': no hint template \"" + nextTip + "\"", this);
  }
}

// ShowTip1 and ShowTip2 schedule each other by name, so the strings must match the registered
// method names. Each panel stays for 4 seconds, and the pair repeats every 8.
void TipCtrl::ShowTip1() {
  UITween::HideTween("Tip2");
  UITween::ShowTween("Tip1");
  Invoke("ShowTip2", 4.0f);
}

void TipCtrl::ShowTip2() {
  UITween::HideTween("Tip1");
  UITween::ShowTween("Tip2");
  Invoke("ShowTip1", 4.0f);
}

// ---------------------------------------------------------------- tutorial pages
void InGameTutorial::TutorialItems::Show(Callback callback) {
  // Replaces a callback left over from a showing that was never finished; that one is then not
  // called.
  tutorialCallBack = std::move(callback);
  showEvent.Invoke();
  TimeManager::scale(0.0f);
}

void InGameTutorial::TutorialItems::Finish() {
  finishEvent.Invoke();
  if (tutorialCallBack) {
    // Taken out and cleared before the call, so that a Finish reached from inside the callback
    // cannot run it a second time.
    Callback cb = std::move(tutorialCallBack);
    tutorialCallBack = nullptr;
    cb();
  }
  TimeManager::scale(1.0f);
}

std::vector<Ref<InGameTutorial>>& InGameTutorial::tutorials() {
  static auto* list = new std::vector<Ref<InGameTutorial>>();
  return *list;
}

// The first entry wins when two share a target. None finds nothing, even though it is the default
// target of an entry. The pointer leads into items and is void once that vector grows or shrinks.
InGameTutorial::TutorialItems* InGameTutorial::operator[](TutorialTarget target) {
  if (target == TutorialTarget::None) return nullptr;
  for (auto& it : items)
    if (it.target == target) return &it;
  return nullptr;
}

bool InGameTutorial::OnShowTutorial(TutorialTarget target, Callback callback) {
  TutorialItems* page = (*this)[target];
  if (!page) return false;
  page->Show(std::move(callback));
  currentTutorial = target;
  engine::Debug::Log(gameObject()->name() + " --> Show Tutorial " + engine::EnumName(target), this);
  return true;
}

InGameTutorial* InGameTutorial::ShowTutorial(TutorialTarget target, Callback callback) {
  auto& list = tutorials();
  InGameTutorial* result = nullptr;
  for (size_t i = 0; i < list.size();) {
    InGameTutorial* t = list[i].get();
    if (!t) {
      // Destroyed components are dropped in passing; the index stays, as the next entry has moved
      // into this place.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Passes a copy of the callback, since the original is still needed below when no component
    // has the page.
    if (t->OnShowTutorial(target, callback)) {
      result = t;
      break;
    }
    ++i;
  }
  if (result)
    SetTutorialTrigger(target);
  else if (callback)
    callback();
  return result;
}

// With no page up currentTutorial is None and the lookup gives null, so a repeated finish does
// nothing.
void InGameTutorial::OnFinishTutorial() {
  if (TutorialItems* page = (*this)[currentTutorial]) {
    page->Finish();
    currentTutorial = TutorialTarget::None;
  }
}

std::string InGameTutorial::TriggerKey(TutorialTarget target) { return "InGameTutorial" + engine::EnumName(target); }
// A missing key reads as 0 and counts as not shown, so deleting a key and setting it to 0 have the
// same effect here.
bool InGameTutorial::CheckTutorialTrigger(TutorialTarget target) {
  return engine::Prefs::GetInt(TriggerKey(target), 0) == 0;
}
void InGameTutorial::SetTutorialTrigger(TutorialTarget target) { engine::Prefs::SetInt(TriggerKey(target), 1); }
void InGameTutorial::ReSetTutorialTrigger(TutorialTarget target) { engine::Prefs::SetInt(TriggerKey(target), 0); }
void InGameTutorial::ResetTutorialTrigger() {
  // The targets are listed by hand: a new enum value must be added here, or its key survives the
  // reset.
  for (Target t : {Target::None, Target::Pet, Target::Gun, Target::Blance, Target::Gas, Target::Parking})
    engine::Prefs::DeleteKey(TriggerKey(t));
}
void InGameTutorial::InvokeAndClearCallBack(const Callback& callback, const Callback& clear) {
  if (!callback) return;
  if (clear) clear();
  callback();
}
