/*
 * Switches a window between shown and hidden, either by playing its tweens or by jumping to their
 * end state. Show and Hide fire their event first and then drive the window's own tween and the
 * listed ones. Both work on the own tween's single end callback: a played hide arms it, while a
 * show or an unplayed hide clears it. The own tween and the canvas group are looked up when first
 * needed and then kept.
 */
#include "ui/Widget/Widget.h"

#include "engine/core/Log.h"

namespace Tavrin::Widget {

void Widget::Awake() { m_tween = GetComponent<UITween>(); }

UITween* Widget::UITweens() {
  if (!m_tween) m_tween = GetComponent<UITween>();
  return m_tween.get();
}

engine::ui::CanvasGroup* Widget::CanvasGroup() {
  if (!m_canvasGroup) m_canvasGroup = GetComponent<engine::ui::CanvasGroup>();
  // A failed lookup is not remembered, so a group attached later is found by the next call.
  if (!m_canvasGroup) {
    engine::Debug::LogError("<color=red>Attach CanvasGroup with Widget GameObject:</color> " + gameObject()->name(),
                            this);
    return nullptr;
  }
  return m_canvasGroup.get();
}

void Widget::SetInteractable(bool on) {
  if (auto* g = CanvasGroup()) g->interactable = on;
}

void Widget::Show(bool IsPlayTween) {
  OnShow.Invoke();
  gameObject()->SetActive(true);
  UITween* own = UITweens();
  // A window shown again while its hide still runs must not be switched off
  // (or destroyed) by the end the hide had armed.
  if (own) own->OverCallBack = nullptr;
  if (IsPlayTween) {
    if (own) own->Show();
    UITween::ShowTween(uiTweenList, true);
  } else {
    if (own) own->SetTarget();
    UITween::SetTweenTarget(uiTweenList);
  }
  m_isActive = true;
  SetInteractable(true);
}

void Widget::Hide(bool IsPlayTween) {
  OnHide.Invoke();
  UITween* own = UITweens();
  if (IsPlayTween) {
    if (own) {
      // The end callback holds its own reference to the object and tests it, because the object
      // may be destroyed while the hide still runs.
      engine::Ref<engine::GameObject> go(gameObject());
      own->OverCallBack = [go] {
        if (go) go->SetActive(false);
      };
      own->Hide();
    }
    UITween::HideTween(uiTweenList, true);
  } else {
    if (own) {
      // An end armed by an earlier played hide is dropped, as this branch deactivates the object
      // itself.
      own->OverCallBack = nullptr;
      own->SetHide();
    }
    UITween::SetTweenHide(uiTweenList);
    gameObject()->SetActive(false);
  }
  m_isActive = false;
}

void Widget::DestroyWidget() { engine::Object::Destroy(gameObject()); }

}  // namespace Tavrin::Widget

KELVOR_REGISTER_AS(Tavrin::Widget::Widget, "Widget") {
  using T = Tavrin::Widget::Widget;
  r.Field("m_id", &T::m_id)
      .Field("m_isActive", &T::m_isActive)
      .Field("m_isPool", &T::m_isPool)
      .Field("m_isDialog", &T::m_isDialog)
      .Field("m_tween", &T::m_tween)
      .Field("uiTweenList", &T::uiTweenList)
      .Field("m_canvasGroup", &T::m_canvasGroup)
      .Field("OnShow", &T::OnShow)
      .Field("OnHide", &T::OnHide)
      .Field("isHiding", &T::isHiding)
      .Method("Show", &T::Show)
      .Method("Hide", &T::Hide)
      .Method("SetShow", &T::SetShow)
      .Method("SetHide", &T::SetHide)
      .Method("Init", &T::Init)
      .Method("UpdateWidget", &T::UpdateWidget)
      .Method("DestroyWidget", &T::DestroyWidget);
}
