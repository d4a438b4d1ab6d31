#pragma once
// The offer wall's two scene components. VantorOfferWallButton opens the
// wall; it hides itself (and gives up its place in the layout) while the
// wall is not allowed and switches to its claim look while a reward waits.
// VantorOfferWallRewardRegister is the relay: while enabled it listens to
// the offer wall's reward event and passes each reward on through
// OnOfferWallRewardEvent, which the scene binds to the game's own reward
// handler (the library pays nothing itself).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIEvent.h"

namespace VantorSystem {

class VantorOfferWallButton : public engine::Behaviour {
  KELVOR_TYPE(VantorOfferWallButton, engine::Behaviour)

 public:
  bool offerWallFlag = false;
  bool waitCliamStateFlag = true;
  engine::Ref<engine::GameObject> childRootItem;
  engine::Ref<engine::ui::LayoutElement> rootLayoutElement;
  std::vector<engine::Ref<engine::GameObject>> waitCliamRewardStateItems;
  std::vector<engine::Ref<engine::GameObject>> notWaitClaimRewardStateItems;

  void Start() override { CheckButtonState(); }
  void Update() override { CheckButtonState(); }

  void CheckButtonState() { CheckButtonState(false); }
  void CheckButtonState(bool ignorePreState);
  void SetButtonState();
  static void SetIgnoreAutoLayout(engine::ui::LayoutElement* element, bool ignore);
  void ShowOfferWall();
  void TryClaimOfferWallReward();
};

class VantorOfferWallRewardRegister : public engine::Behaviour {
  KELVOR_TYPE(VantorOfferWallRewardRegister, engine::Behaviour)

 public:
  engine::ui::UIEvent<int> OnOfferWallRewardEvent;

  void OnEnable() override;
  void OnDisable() override;

  void ReceiveOfferReward(int value) { PassOnOfferReward(value); }
  // True when the reward reached a handler: the event has a live bound
  // call or a listener, and none of its listeners threw.
  bool PassOnOfferReward(int value);
  bool HasRewardHandler() const;

 private:
  int listenerId_ = 0;
};

}  // namespace VantorSystem
