#pragma once
// The tabbed more-games window: each tab has a button and a window with its
// own card list; choosing a tab slides the old tab window out and the new one
// in. Made from the resource "VantorMoregames", kept across scene loads, and
// destroyed (or only hidden) when closed.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"
#include "promotion/VantorScrollList.h"

namespace VantorSystem {

class VantorMoregameTapButton : public engine::Behaviour {
  KELVOR_TYPE(VantorMoregameTapButton, engine::Behaviour)

 public:
  // Raised with the button (the window binds it to OnTapClick).
  engine::ui::UIEvent<engine::Component*> onClickEvent;
  engine::Ref<engine::ui::Image> stateImage;
  engine::Ref<engine::ui::Sprite> onStateSprite, offStateSprite;
  engine::Ref<engine::ui::Text> stateLable;
  engine::Color onStateLableColor = engine::Color::white();
  engine::Color offStateLableColor = engine::Color::white();

  void SetButtonStateView(bool on);
  void InvokeClickEvent();
};

struct VantorMoregamesTap {
  KELVOR_STRUCT(VantorMoregamesTap)
  int tapIndex = -1;
  bool disactiveInHide = true;
  engine::Ref<VantorMoregameTapButton> tapButton;
  engine::Ref<engine::RectTransform> tapWindow;
  engine::Ref<VantorScrollList> scrollList;

  static VantorMoregamesTap* GetTapByButton(std::vector<VantorMoregamesTap>& taps,
                                            const VantorMoregameTapButton* button);
  void SetButtonStateView(bool on);
  void CaculateScrollContentSize();
};

class VantorMoregames : public engine::Behaviour {
  KELVOR_TYPE(VantorMoregames, engine::Behaviour)

 public:
  static constexpr const char* kResourceName = "VantorMoregames";

  bool destroyToClose = true;
  engine::Ease hideTweenType = engine::Ease::OutQuad;
  engine::Ease showTweenType = engine::Ease::OutQuad;
  float tweenDuration = 0.3f;
  engine::Ref<engine::RectTransform> leftSideHideTransform, centerShowTransform, rightSideHideTransform;
  std::vector<engine::Tween> inTweeningTweens;
  // The tab shown; the template may name its button to pick the first tab.
  VantorMoregamesTap currentTap;
  std::vector<VantorMoregamesTap> taps;

  glm::vec2 leftSideHidePosition() const;
  glm::vec2 centerShowPosition() const;
  glm::vec2 rightSideHidePosition() const;

  // ---- the one window
  // The manager's window: made from its resource when none is alive (kept
  // across scene loads) and shown. Null, with a logged error, when the
  // resource is missing.
  static VantorMoregames* Open();
  static VantorMoregames* Current();
  static bool IsDisplaying();
  static void DestroyCurrent();

  void Start() override { InitTapWindows(); }
  void OnDestroy() override;

  void InitTapWindows();
  void InitTapWindows(VantorMoregamesTap& tap);
  void ChangeToTap(VantorMoregamesTap* next, bool withoutTween);
  void OnTapClick(VantorMoregameTapButton* button);
  void FinishWindowTweening();
  static void TweenTap(VantorMoregamesTap& tap, glm::vec2 from, glm::vec2 to, float duration, engine::Ease ease,
                       std::vector<engine::Tween>& running, bool hideOnComplete);
  void Close();
  void CaculateScrollContentSize();

  // The tab shown (an entry of taps), or null.
  VantorMoregamesTap* shownTap() { return current_ >= 0 && current_ < static_cast<int>(taps.size()) ? &taps[current_] : nullptr; }

 private:
  int current_ = -1;
};

}  // namespace VantorSystem
