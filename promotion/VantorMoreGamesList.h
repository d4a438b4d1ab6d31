#pragma once
// The full-screen more-games window. For now only its gate: arming with a
// time-out, the show-or-fail decision with its two callbacks and the
// readiness flag. The controller does not load the publisher's game list yet,
// so the list is never ready: a show waits out the armed time-out and then
// runs the fail callback (logged). The window's items and drawing come with
// the controller's lists.
#include <functional>

#include "engine/core/GameObject.h"

namespace VantorSystem {

class VantorMoreGamesList : public engine::Behaviour {
  KELVOR_TYPE(VantorMoreGamesList, engine::Behaviour)

 public:
  // Default maximum time-out of InitWithCheckTimeout (seconds of real time).
  float maxTimeoutDuration = 3.0f;

  static VantorMoreGamesList* Instance();
  static engine::Ref<VantorMoreGamesList> _instance;

  void InitWithCheckTimeout();
  void ShowAndCheckAfterTimeout(std::function<void()> showSuccessCallback, std::function<void()> showFailCallback,
                                bool checkAllowMoregameInterstitial, bool checkSpalshAd);
  void ShowAndCheckRightNow(std::function<void()> showSuccessCallback, std::function<void()> showFailCallback,
                            bool checkAllowMoregameInterstitial);
  bool InShowingVantorMoregameList() const { return false; }
  // False while the controller has not loaded the game list (always, for now).
  bool readyToShow();

  void Update() override;
  void OnDestroy() override;

 private:
  void Close(bool success);
  std::function<void()> success_, fail_;
  double startTime_ = -1.0;
  float timeout_ = 0.0f;
  bool waiting_ = false;
};

}  // namespace VantorSystem
