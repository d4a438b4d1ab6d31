/*
 * Plays a tip as three timed steps, scheduled together in Start: the animation, the hide tween,
 * then the back action followed by the close. SetIcons and SetText fill in the content and the
 * back action, which has to be set before the last step fires to be run by it. OnDestroy cancels
 * the steps still waiting.
 */
#include "ui/Panels/ItemsTipW.h"

#include "engine/core/Log.h"
#include "ui/Tween/UITween.h"
#include "ui/Widget/WidgetManager.h"

void ItemsTipW::Start() {
  engine::Ref<ItemsTipW> self(this);
  auto at = [&](float t, void (ItemsTipW::*fn)()) {
    steps_.push_back(engine::Tweens::DelayedCall(
        t,
        [self, fn] {
          if (self) (self.get()->*fn)();
        },
        true));
  };
  // The delays all count from Start, so they are sums: 0.5, 4.5 and 6.5 s with the default values.
  // The fields are read once here, and changing them later does not move a step.
  at(itemAnimDelay, &ItemsTipW::PlayAnim);
  // A call through a member pointer is still virtual, so a subclass's PlayItemAnim or
  // PlayItemAnimFinish is the one that runs.
  at(itemAnimDelay + infoShowDuration, &ItemsTipW::PlayItemAnim);
  at(itemAnimDelay + infoShowDuration + itemAnimDuration, &ItemsTipW::PlayItemAnimFinish);
}

void ItemsTipW::OnDestroy() {
  for (auto& s : steps_) s.Kill();
  steps_.clear();
}

void ItemsTipW::PlayAnim() {
  if (uiAnimation) uiAnimation->StartPlay();
}

void ItemsTipW::PlayItemAnim() {
  if (!hideItemTweenName.empty()) UITween::HideTween(hideItemTweenName);
}

void ItemsTipW::PlayItemAnimFinish() {
  if (backAction) {
    // Running a copy lets the action call SetText with a new back action without replacing the
    // function being executed.
    auto action = backAction;
    action();
  }
  CloseTip();
}

void ItemsTipW::CloseTip() {
  auto* m = Tavrin::Widget::WidgetManager::Instance();
  if (!m) {
    engine::Debug::LogError("ItemsTipW.CloseTip: the scene has no WidgetManager", this);
    return;
  }
  m->Pop(m_id, true);
}

void ItemsTipW::SetIcons(bool setnatise, const std::vector<engine::Ref<engine::ui::Sprite>>& targetIcons) {
  if (targetIcons.size() > icons.size())
    engine::Debug::LogError("ItemsTipW.SetIcons: '" + gameObject()->name() + "' has " + std::to_string(icons.size()) +
                                " icons for " + std::to_string(targetIcons.size()) + " sprites; the rest are left out",
                            this);
  // Stops at the shorter list: three sprites for two icons fill both and drop the third, while
  // icons past the last sprite keep what they had.
  for (size_t i = 0; i < targetIcons.size() && i < icons.size(); ++i) {
    engine::ui::Image* img = icons[i].get();
    if (!img) continue;
    img->sprite = targetIcons[i];
    if (setnatise) img->SetNativeSize();
  }
}

void ItemsTipW::SetText(const std::string& _descri, std::function<void()> _backAction) {
  if (!_descri.empty()) {
    if (describesText)
      describesText->text(_descri);
    else
      engine::Debug::LogError("ItemsTipW.SetText: '" + gameObject()->name() + "' has no text for \"" + _descri + "\"",
                              this);
  }
  // An empty function leaves an earlier back action in place, just as an empty description leaves
  // the text.
  if (_backAction) backAction = std::move(_backAction);
}

KELVOR_REGISTER(ItemsTipW) {
  using T = ItemsTipW;
  r.Field("infoShowDuration", &T::infoShowDuration)
      .Field("itemAnimDelay", &T::itemAnimDelay)
      .Field("itemAnimDuration", &T::itemAnimDuration)
      .Field("icons", &T::icons)
      .Field("uiAnimation", &T::uiAnimation)
      .Field("hideItemTweenName", &T::hideItemTweenName)
      .Field("describesText", &T::describesText)
      .Method("PlayAnim", &T::PlayAnim)
      .Method("PlayItemAnim", &T::PlayItemAnim)
      .Method("PlayItemAnimFinish", &T::PlayItemAnimFinish)
      .Method("CloseTip", &T::CloseTip);
}
