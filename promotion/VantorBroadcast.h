#pragma once
// The news pop-up: shows the publisher's news items (text, picture, video
// and a link) one at a time, rotating every updateTimeInterval seconds of
// real time, with a close button that appears after a countdown. Once
// closed it stays away for closeWaitForShowDuration seconds of game time and
// comes back. Pop-ups asking for the same kinds of items share one
// show-and-close state for the run, so a pop-up closed in one scene stays
// closed in the next; nothing is saved across runs.
//
// Countdowns run on game time (scaled), so they stop while the game is
// frozen; the item rotation runs on real time.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "promotion/VantorDetailFillItem.h"
#include "promotion/VantorMessageBodies.h"

namespace VantorSystem {

class VantorBroadcast : public engine::Behaviour {
  KELVOR_TYPE(VantorBroadcast, engine::Behaviour)

 public:
  // The show-and-close state shared by the pop-ups with equal kind lists.
  struct BroadcastControlConfig {
    float _nowTime = -1.0f;
    std::vector<VantorBroadcastType> requireTypes;
    bool isFirstTimeShow = false;
    bool inShowState = false;
    float lastShowTime = -1.0f;
    bool inCloseState = false;
    float lastCloseTime = -1.0f;
    bool hasShowCloseButton = false;

    bool CheckIfMatchType(const std::vector<VantorBroadcastType>& types) const { return requireTypes == types; }
    void ChangeToState(bool show);
  };
  using ConfigPtr = std::shared_ptr<BroadcastControlConfig>;

  static inline std::vector<ConfigPtr> controlConfigs;

  bool ignoreCheckSameInfo = true;
  ConfigPtr config;
  float closeWaitForShowDuration = 100.0f;
  float firstCloseButtonDelay = 100.0f;
  float normalCloseButtonDelay = 100.0f;
  engine::Ref<engine::ui::Button> closeButton;
  engine::Ref<engine::GameObject> closeDelayRoot;
  engine::Ref<engine::ui::Text> m_txtCloseDelayLeft;
  bool allowShowNow = false;
  std::vector<VantorBroadcastType> requireTypes;
  bool waitToShow = true;
  engine::Ref<engine::GameObject> itemRoot;
  engine::Ref<engine::GameObject> textInfoRoot;
  std::vector<engine::Ref<engine::GameObject>> showStateItems;
  std::vector<engine::Ref<engine::GameObject>> hideStateItems;
  float updateTimeInterval = 60.0f;
  float updateTimeLeft = 0.0f;
  VantorBroadcastPtr broadcastInfo;
  engine::Ref<engine::ui::Text> m_textInfo;
  std::vector<ImageInfo> imageInfos;
  std::vector<VideoInfo> videoInfos;

  // The kind list as numbers, for templates.
  std::vector<int> requireTypes_numbers() const;
  void requireTypes_numbers(std::vector<int> v);

  void Start() override;
  void Update() override;
  void OnDisable() override { ignoreCheckSameInfo = true; }

  static BroadcastControlConfig& GetConfig(ConfigPtr& ref, const std::vector<VantorBroadcastType>& types);
  bool CheckControlConfig();
  void CheckInfoState();
  void DisplayInfo(const VantorBroadcastPtr& item);
  void ToggleShowState(bool show);
  void CheckInfos();
  void OnClickBroadcast();
  void OnCloseClick();

  static float NowTime();
  // Forgets the shared states (a new run in tests).
  static void ResetStatics() { controlConfigs.clear(); }

 private:
  int closeListener_ = 0;
};

}  // namespace VantorSystem
