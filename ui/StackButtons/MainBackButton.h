#pragma once
// The back button of the menu scenes. One press undoes one step: an open
// older window (the coin shop) closes, else windows set aside come back, else
// the top window pops, else the level panel hides,
// else the scene is left for the back scene (the title screen by default).
// With checkifNeedItem it hides itself while there is nothing to go back to.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

class MainBackButton : public engine::Behaviour {
  KELVOR_TYPE(MainBackButton, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Button> backButton;
  std::string backSceneName = "Cover";
  float clickMinInterval = 1.0f;
  float lastClickTime = -1.0f;
  bool checkifNeedItem = false;
  std::vector<engine::Ref<engine::GameObject>> conflitItems;

  // What the back step needs of the screens above the UI framework, installed
  // by them: whether the level panel shows and how to hide it, and the
  // garage's drop of an unowned previewed appearance. Unset: no such screen.
  struct Hooks {
    std::function<bool()> levelPanelShown;
    std::function<void()> hideLevelPanel;
    std::function<void()> garageCheckCarSurface;
    // Closes an open older window (the coin shop); true when it did.
    std::function<bool()> closeOpenWindow;
  };
  static Hooks hooks;

  void OnBackClick();
  static bool OnBackAction(engine::Component* aSender, const std::string& backSceneName);
  static bool NeedBackButton(const std::string& backSceneName);

  void Reset();
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
};
