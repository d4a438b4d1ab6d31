// The types of kelvor_ui registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "ui/Tween/SpriteRenderer.h"
#include "ui/Tween/UITBtnTrigger.h"
#include "ui/Tween/UITween.h"
#include "ui/Tween/UITweenList.h"
#include "ui/Tween/WidgetAnimation.h"
#include "ui/Widget/UITween.h"

KELVOR_LIBRARY_TYPES(kelvor_ui) {
  r.Add<WidgetAnimation>();
  r.Add<UITween>();
  r.Add<ButtonScaleTween>();
  r.Add<TweenSaver>();
  r.Add<UITweenList>();
  r.Add<TweenElement>();
  r.Add<SpriteRenderer>();
  r.Add<UITBtnTrigger>();
  r.Add<Tavrin::Widget::UITween>();
}
