#pragma once
// Teaching aids of the play scene: a full-screen hint (Tip) that freezes the
// game and is dismissed by a touch after one second, possibly chaining to the
// next hint; two alternating hint panels (TipCtrl); and scene-built tutorial
// pages (InGameTutorial), one per target, each shown once (a settings key per
// target remembers it).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIEvent.h"

class Tip : public engine::Behaviour {
  KELVOR_TYPE(Tip, engine::Behaviour)

 public:
  std::string nextTip;  // resource path of the hint that follows; empty for none
  bool readOver = false;
  void ReadOver() { readOver = true; }
  void Start() override;
  void Update() override;
};

class TipCtrl : public engine::Behaviour {
  KELVOR_TYPE(TipCtrl, engine::Behaviour)

 public:
  void ShowTip1();
  void ShowTip2();
  void Start() override { Invoke("ShowTip1", 4.0f); }
};

class InGameTutorial : public engine::Behaviour {
  KELVOR_TYPE(InGameTutorial, engine::Behaviour)

 public:
  enum class TutorialTarget : int { None = 0, Pet = 1, Gun = 2, Blance = 3, Gas = 5, Parking = 6 };
  using Callback = std::function<void()>;

  struct TutorialItems {
    KELVOR_STRUCT(TutorialItems)
   public:
    TutorialTarget target = TutorialTarget::None;
    engine::ui::UIEvent<> showEvent;
    engine::ui::UIEvent<> finishEvent;
    Callback tutorialCallBack;  // one-shot

    void Show(Callback callback);
    void Finish();
  };

  std::vector<TutorialItems> items;
  TutorialTarget currentTutorial = TutorialTarget::None;
  static std::vector<engine::Ref<InGameTutorial>>& tutorials();

  // The first registered component with a page for the target shows it (and
  // the target's key is set); with none, the callback runs at once.
  static InGameTutorial* ShowTutorial(TutorialTarget target, Callback callback);
  bool OnShowTutorial(TutorialTarget target, Callback callback);
  void OnFinishTutorial();
  TutorialItems* operator[](TutorialTarget target);

  static std::string TriggerKey(TutorialTarget target);
  static bool CheckTutorialTrigger(TutorialTarget target);  // true: not shown yet
  static void SetTutorialTrigger(TutorialTarget target);
  static void ReSetTutorialTrigger(TutorialTarget target);
  static void ResetTutorialTrigger();
  static void InvokeAndClearCallBack(const Callback& callback, const Callback& clear);

  void Awake() override { tutorials().emplace_back(this); }
};
