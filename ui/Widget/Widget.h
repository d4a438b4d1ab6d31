#pragma once
// The base of every window of the window stack: its id, shown flag, pooling
// and dialog flags, its own show/hide tween plus further listed tweens, and
// its canvas group (every window needs one for its interactivity).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEvent.h"
#include "ui/Widget/UITween.h"
#include "ui/Widget/WidgetName.h"

namespace Tavrin::Widget {

// An event without arguments (listeners bound in scene data or in code).
using WidgetEvent = engine::ui::UIEvent<>;

class IWidget {
 public:
  virtual ~IWidget() = default;
  virtual WidgetName Id() const = 0;
  virtual void Id(WidgetName v) = 0;
  virtual bool IsActive() const = 0;
  virtual void IsActive(bool v) = 0;
  virtual bool IsPoolOnLoad() const = 0;
  virtual void IsPoolOnLoad(bool v) = 0;
  virtual void Init() = 0;
  virtual void Show(bool IsPlayTween) = 0;
  virtual void Hide(bool IsPlayTween) = 0;
  virtual void UpdateWidget() = 0;
  virtual void DestroyWidget() = 0;
};

class Widget : public engine::Behaviour, public IWidget {
  KELVOR_TYPE(Widget, engine::Behaviour)

 public:
  WidgetName m_id = WidgetName::TopBar;
  bool m_isActive = false;
  bool m_isPool = false;
  bool m_isDialog = false;
  engine::Ref<UITween> m_tween;
  UITween::TweenList uiTweenList;
  engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
  WidgetEvent OnShow;
  WidgetEvent OnHide;
  bool isHiding = false;  // declared for the scene data; nothing reads it

  // ---- IWidget
  WidgetName Id() const override { return m_id; }
  void Id(WidgetName v) override { m_id = v; }
  bool IsActive() const override { return m_isActive; }
  void IsActive(bool v) override { m_isActive = v; }
  bool IsPoolOnLoad() const override { return m_isPool; }
  void IsPoolOnLoad(bool v) override { m_isPool = v; }
  bool IsDialogWidget() const { return m_isDialog; }
  void IsDialogWidget(bool v) { m_isDialog = v; }

  // Hook run by the stack before each show of a push; empty here.
  void Init() override {}
  // Fires OnShow, activates the object, plays (or jumps to) the shown state
  // of the own tween and the listed ones, and makes the window interactable.
  void Show(bool IsPlayTween) final;
  // Fires OnHide and plays the hide; the own tween's end deactivates the
  // object. Without tween the object is deactivated at once.
  void Hide(bool IsPlayTween) final;
  void SetShow() { Show(false); }
  void SetHide() { Hide(false); }
  void UpdateWidget() override {}
  // Destroys the window's object.
  void DestroyWidget() override;

  // The own tween, looked up on the window's object while empty.
  UITween* UITweens();
  // The canvas group; a window without one logs an error at each access.
  engine::ui::CanvasGroup* CanvasGroup();
  // Sets the canvas group's interactable flag when there is a group.
  void SetInteractable(bool on);

  // Tabs (a window with tabs overrides these): whether the current tab is
  // id, and a switch to the tab id.
  virtual bool CurrentTabIs(WidgetName) const { return false; }
  virtual void ChangeToTab(WidgetName, bool /*isPlayHideTween*/, bool /*isPlayShowTween*/) {}

  // The creation step: caches the own tween.
  void Awake() override;
};

}  // namespace Tavrin::Widget
