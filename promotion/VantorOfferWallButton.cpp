/*
 * Connects scene objects to the offer wall. The button polls VantorOfferWallList for two flags and
 * switches its child objects to match, while its click methods simply forward to the wall. The
 * relay registers a listener with the wall while enabled and answers each reward with true or
 * false, which decides whether the wall books the claim as paid or keeps it.
 */
#include "promotion/VantorOfferWallButton.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorDetailFillItem.h"
#include "promotion/VantorOfferWallList.h"

using VantorSystem::VantorOfferWallButton;
using VantorSystem::VantorOfferWallRewardRegister;

KELVOR_REGISTER_AS(VantorSystem::VantorOfferWallButton, "VantorOfferWallButton") {
  r.Field("childRootItem", &VantorOfferWallButton::childRootItem)
      .Field("rootLayoutElement", &VantorOfferWallButton::rootLayoutElement)
      .Field("waitCliamRewardStateItems", &VantorOfferWallButton::waitCliamRewardStateItems)
      .Field("notWaitClaimRewardStateItems", &VantorOfferWallButton::notWaitClaimRewardStateItems)
      .Method("ShowOfferWall", &VantorOfferWallButton::ShowOfferWall)
      .Method("TryClaimOfferWallReward", &VantorOfferWallButton::TryClaimOfferWallReward);
}

KELVOR_REGISTER_AS(VantorSystem::VantorOfferWallRewardRegister, "VantorOfferWallRewardRegister") {
  r.Field("OnOfferWallRewardEvent", &VantorOfferWallRewardRegister::OnOfferWallRewardEvent)
      .Method("ReceiveOfferReward", &VantorOfferWallRewardRegister::ReceiveOfferReward);
}

namespace VantorSystem {

// ------------------------------------------------------------------ button

void VantorOfferWallButton::CheckButtonState(bool) {
  // Runs in Start and again in each Update, so the look follows the wall without any notification.
  // The claim flag asks for a registered reward listener too, so the claim look stays off while
  // nobody could receive the reward.
  offerWallFlag = VantorOfferWallList::CheckAllowOfferWallButton();
  waitCliamStateFlag = VantorOfferWallList::CheckNeedClaimReward(true);
  SetButtonState();
}

// Runs every frame, so objects and layout are written only when their state differs. The two item
// lists are opposites: whenever one is on, the other is off.
void VantorOfferWallButton::SetButtonState() {
  auto set = [](engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
  };
  set(childRootItem.get(), offerWallFlag);
  SetIgnoreAutoLayout(rootLayoutElement.get(), !offerWallFlag);
  for (const auto& g : waitCliamRewardStateItems) set(g.get(), waitCliamStateFlag);
  for (const auto& g : notWaitClaimRewardStateItems) set(g.get(), !waitCliamStateFlag);
}

void VantorOfferWallButton::SetIgnoreAutoLayout(engine::ui::LayoutElement* element, bool ignore) {
  if (element && element->ignoreLayout != ignore) element->ignoreLayout = ignore;
}

void VantorOfferWallButton::ShowOfferWall() { VantorOfferWallList::ShowOfferWall(); }

void VantorOfferWallButton::TryClaimOfferWallReward() { VantorOfferWallList::TryClaimOfferWallReward(); }

// ------------------------------------------------------------------ relay

void VantorOfferWallRewardRegister::OnEnable() {
  // A listenerId_ of 0 means not registered. The check keeps a repeated enable from adding a
  // second listener whose id would overwrite the first, leaving that one impossible to remove.
  if (listenerId_) return;
  engine::Ref<VantorOfferWallRewardRegister> self(this);
  listenerId_ = VantorOfferWallList::AddOnOfferWallReward([self](int value) {
    // If the relay is gone the answer is false, so the wall goes on to the next listener.
    return self && self->PassOnOfferReward(value);
  });
}

void VantorOfferWallRewardRegister::OnDisable() {
  if (!listenerId_) return;
  VantorOfferWallList::RemoveOnOfferWallReward(listenerId_);
  listenerId_ = 0;
}

// Looks for somebody who would really receive the reward: a listener added in code, or a scene
// call whose target is alive and has the named method.
bool VantorOfferWallRewardRegister::HasRewardHandler() const {
  if (OnOfferWallRewardEvent.listenerCount() > 0) return true;
  for (const auto& call : OnOfferWallRewardEvent.persistentCalls()) {
    engine::Object* t = call.target.get();
    if (!t) continue;
    // A call bound to a game object counts when one of its components has the method; components
    // already marked for destruction do not count.
    if (auto* go = dynamic_cast<engine::GameObject*>(t)) {
      for (const auto& c : go->components())
        if (!c->destroyRequested() && engine::HasMethod(c.get(), call.method)) return true;
    } else if (engine::HasMethod(t, call.method)) {
      return true;
    }
  }
  return false;
}

bool VantorOfferWallRewardRegister::PassOnOfferReward(int value) {
  VantorDebug::Log(engine::Format("{0}.ReceiveOfferReward. value:({1})", gameObject()->name(), value));
  // Invoking an event nobody handles would still end in true, and the wall would book the reward
  // as paid. Answering false keeps the claim for later.
  if (!HasRewardHandler()) {
    VantorDebug::LogError(gameObject()->name() + ".ReceiveOfferReward: no reward handler is bound");
    return false;
  }
  // A listener added in code that throws reaches the offer wall, which keeps
  // the claim; bound scene calls are guarded and logged by the engine.
  OnOfferWallRewardEvent.Invoke(value);
  return true;
}

}  // namespace VantorSystem
