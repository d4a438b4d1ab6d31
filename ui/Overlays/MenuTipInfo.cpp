/*
 * Shows a tip by writing its text first and then starting the assigned tween, a tween found by
 * name, or both.
 */
#include "ui/Overlays/MenuTipInfo.h"

#include "engine/core/Log.h"
#include "ui/Tween/UITween.h"

void MenuTipInfo::Start() {
  if (infoTween) infoTween->SetHide();
}

void MenuTipInfo::ShowTip(const std::string& text) {
  if (infoTextMesh)
    infoTextMesh->text(text);
  else
    engine::Debug::LogError("MenuTipInfo.ShowTip: '" + gameObject()->name() + "' has no text for \"" + text + "\"", this);
  if (infoTween) infoTween->Show();
  if (!tweenName.empty()) UITween::ShowTween(tweenName);
}

// The assigned tween alone decides when there is one; the named tween is asked only without it,
// although ShowTip may start both.
bool MenuTipInfo::IsTweening() { return infoTween ? infoTween->isTweening : UITween::GetIsTweening(tweenName); }

KELVOR_REGISTER(MenuTipInfo) {
  r.Field("infoTextMesh", &MenuTipInfo::infoTextMesh)
      .Field("infoTween", &MenuTipInfo::infoTween)
      .Field("tweenName", &MenuTipInfo::tweenName)
      .Method("ShowTip", &MenuTipInfo::ShowTip);
}
