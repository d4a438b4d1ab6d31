#pragma once
// The flying gift of the play scene: every `intervalTime` seconds of game
// time after the last one has gone, a gift flies along one of several
// splines while the music switches to a gift tune. Tapping it offers the gift
// for a rewarded video (a dialog that pauses the game with a freeze lock);
// a watched video pays the first reward once ever, afterwards a reward drawn
// by weight (the shipped set: 100 fuel units).
//
// Where it is sounder than a plain reading of its rules: the draw takes r in
// [0, 1); the dialog pauses with its own freeze lock, so closing it never
// resumes a game paused by something else; the game's music comes back after
// a show; the first reward is only a candidate while its weight is above 0;
// a spline with fewer than two points is one logged error naming it and is
// never flown; negative weights are logged and count as 0.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"
#include "play/RewardFeedback.h"
#include "services/SDKComponent.h"

class FlyFollowSpline : public engine::Behaviour {
  KELVOR_TYPE(FlyFollowSpline, engine::Behaviour)

 public:
  bool needTransformPointFlag = true;
  engine::Ref<engine::Spline> Spline;
  engine::SplineClamping Clamping = engine::SplineClamping::Clamp;
  float InitialF = 0.0f;
  float Speed = 0.0f;  // curve distance per second
  bool Forward = true;
  int UpdateIn = 0;  // 0 once a frame, 1 late in the frame, 2 once a physics step
  float mTF = 0.0f;
  bool isMoving = false;
  engine::Ref<engine::Transform> mTransform;
  glm::vec3 targetPos{0.0f}, targetTan{0.0f}, targetUp{0.0f};
  engine::ui::UIEvent<> overEvents;

  float TF() const { return mTF; }
  void TF(float v) { mTF = v; }
  int Dir() const { return Forward ? 1 : -1; }
  void Dir(int d) { Forward = d >= 0; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void ReStart();
  void MoveOver();
  // One move by a time step (the update in use calls it).
  void Move(float dt);
  // A spline with at least one segment (two points).
  static bool Flyable(const engine::Spline* s);

 private:
  int flight_ = 0;  // the flight in progress; a restart starts a new one
};

class DialogPanel_FlyReward : public engine::Behaviour {
  KELVOR_TYPE(DialogPanel_FlyReward, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Text> info;
  engine::Ref<engine::GameObject> ok, yes, no, closeButton, noImageObject;
  engine::Ref<engine::ui::Image> noADImage;
  engine::Ref<engine::ui::Sprite> noADSprite, nomalSprite;
  std::function<void()> OKFunction, WatchAdSucceedFunction, NoAdFunction, NoFunction;
  bool isOpen = false;

  void ShowInfo(const std::string& text, std::function<void()> okFunction, bool isTip,
                std::function<void()> watchAdSucceedFunction, std::function<void()> noAdFunction,
                std::function<void()> noFunction);
  void OnOK();
  void OnWatchAdSucceed();
  void OnNoAD();
  void OnNo();
  void Open();
  void Close();
  void SetNoAdTip();
  void SetHaveAdTip();
  void OnDestroy() override;

 private:
  static void Run(std::function<void()>& fn);
  engine::Tween delay_;
};

class WatchAdWitchTwoStates_FlyReward : public SDKComponent {
  KELVOR_TYPE(WatchAdWitchTwoStates_FlyReward, SDKComponent)

 public:
  bool adStateFlag = false;
  bool preAdStateFalg = true;
  engine::Ref<engine::GameObject> availableObject, noAvailableObject;
  engine::ui::UIEvent<> onNoAvailable, OnReward;

  void Awake() override { SetAdState(); }
  void Update() override { CheckVidwoAdPreloadState(); }
  void OnClickWatchVideo();
  void OnRewardAdCompleted() override;
  void SetAdState();
  void CheckVidwoAdPreloadState();
};

class ButtonScaleTween_FlyReward : public engine::Behaviour,
                                   public engine::ui::IPointerDownHandler,
                                   public engine::ui::IPointerUpHandler,
                                   public engine::ui::IPointerExitHandler {
  KELVOR_TYPE(ButtonScaleTween_FlyReward, engine::Behaviour)

 public:
  bool isRelative = false;
  bool hasCaculateScaleValue = false;
  glm::vec3 scaleTarget{1.1f, 1.1f, 1.1f};
  float tweenTime = 0.3f;
  engine::Ease ease = engine::Ease::OutExpo;
  glm::vec3 oldScale{1.0f, 1.0f, 1.0f};
  engine::Ref<engine::Transform> animRoot;

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;

 private:
  engine::Transform* Root() { return animRoot ? animRoot.get() : transform(); }
};

class FlyRewards : public engine::Behaviour {
  KELVOR_TYPE(FlyRewards, engine::Behaviour)

 public:
  struct ActionConfigure {
    KELVOR_STRUCT(ActionConfigure)
    float weight = 0.0f;
    engine::ui::UIEvent<> action;
    ActionConfigure() = default;
    ActionConfigure(std::function<void()> fn, float w) : weight(w) { action.AddListener(std::move(fn)); }
  };

  bool onlyFirstGiftReward = true;
  std::string GiftFlyRewardFirstTimePrefsKey = "GiftFlyRewardFirstReward";
  ActionConfigure firstRewardAction;
  std::vector<ActionConfigure> actionList;
  std::vector<glm::vec3> actionRateList;

  void Start() override;
  void SetActionList(std::vector<ActionConfigure> rewards);
  void AddActionList(std::function<void()> action, float weight);
  int GetRandomActionIndex() const;
  int IndexForDraw(double r) const;
  void InvokeRandomAction();

  // The "+N" feedback on a text, then the action after the animation's
  // `animTime` real seconds; without a text or an animation the action runs
  // at once.
  static void PlayRewardAnim(int count, engine::ui::Text* text, GetRewardAnim* anim, std::function<void()> action);
  static void PlayRewardAnim(const std::string& info, engine::ui::Text* text, GetRewardAnim* anim,
                             std::function<void()> action);
};

class FlyRewardsDemo : public engine::Behaviour {
  KELVOR_TYPE(FlyRewardsDemo, engine::Behaviour)

 public:
  engine::Ref<FlyRewards> FlyRewardsAciton;
  engine::Ref<engine::ui::Text> moneyRewardText, oilText;
  engine::Ref<GetRewardAnim> moneyRewarAnim, oilRewardAnim;
  std::string moneySoundEffect = "GetReward", oilSoundEffect = "GetReward";
  bool InitRewardFlag = false;

  void Start() override { InitGiftRewardActions(); }
  void InitGiftRewardActions();
  void InitGetRewardAnimItems();
  void AddMoney(int count);
  void AddOilPercent(int percent);
  void AddHpPercent(float) {}
  void temp() {}
  static void PlaySound(const std::string& name);
};

class FlyRewardControl : public engine::Behaviour {
  KELVOR_TYPE(FlyRewardControl, engine::Behaviour)

 public:
  float intervalTime = 120.0f;
  float nowTime = 120.0f;
  std::string gameBGMusic;
  std::vector<std::string> giftBGMusics{"GIFT"};
  engine::Ref<DialogPanel_FlyReward> dialogPanel_FlyReward;
  engine::Ref<FlyFollowSpline> _flyFollowSpline;
  std::vector<engine::Ref<engine::Spline>> pathList;
  engine::Ref<engine::GameObject> flyingGift;
  engine::ui::UIEvent<> watchAdSucceedEvents;
  bool isShowing = false;

  FlyFollowSpline* flyFollowSpline();
  void Start() override { Init(); }
  void Update() override;
  void Init();
  void StartShow();
  void ShowOver();
  void Close() { ShowOver(); }
  void OnClickGift();
  void OnWatchAdSucceed();
  void OnNoAD();
  engine::Spline* RandomGiftPath();
  std::string RandomGiftBgMusic() const;
  void ChangeToGiftStateMusic();
  void ChangeToNormalMusic();
};
