#pragma once
// Small self-running interface animations: a sprite flip-book on an image
// (UiAnimation), the more-games button's attention loop (MoreGameAnimation),
// a child stepper that shows one child at a time (FrameImageAnimation), and
// a text or tip image rotating through a list (ChangeText, ChangeTips).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/runtime/Coroutine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

class UiAnimation : public engine::Behaviour {
  KELVOR_TYPE(UiAnimation, engine::Behaviour)

 public:
  using delegateMovieEvent = std::function<void()>;

  std::string movieName;
  std::vector<engine::Ref<engine::ui::Sprite>> lSprites;
  float fSep = 0.05f;
  bool aotoPlay = true;
  int loop = 1;    // extra passes after the first
  int _loop = 1;   // extra passes left
  bool doPlay = false;
  std::function<void()> finishAction;
  bool hideWhenStop = true;
  engine::Ref<engine::ui::Image> shower;
  int curFrame = 0;
  float fDelta = 0.0f;
  std::map<int, std::vector<delegateMovieEvent>> dMovieEvents;
  float oldTimeScale = 1.0f;

  // Wait steps of timed sequences.
  struct Utility {
    static engine::WaitAwaiter WaitForRealSeconds(float time) { return engine::WaitForSecondsRealtime(time); }
  };

  void StartPlay();
  // One pass from frame 0, then backAction; the last frame stays when finishShow.
  void PlayOnce(std::function<void()> backAction, bool finishShow);
  // One pass from frame 0; with autoDestory the object goes after one pass of real time.
  void PlayOnce(bool autoDestory);
  void PlayOnce() { PlayOnce(true); }
  void StopPlay();
  void Puase();
  void Play(int iFrame);
  void RegistMovieEvent(int frame, delegateMovieEvent delEvent);
  // Removes the callbacks of a frame that compare equal by target (a plain
  // function pointer); std::function offers no other identity.
  void UnregistMovieEvent(int frame, void (*delEvent)());
  void UnregistMovieEvent(int frame) { dMovieEvents.erase(frame); }
  void SortSprite();
  int FrameCount() const { return static_cast<int>(lSprites.size()); }
  float showerWidth() const;
  float showerHeight() const;
  void InvokeRealTime(const std::string& functionName, float delay);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Coroutine DestroyAfter(float seconds);
  engine::Coroutine SendAfter(std::string functionName, float delay);
  bool warnedEmpty_ = false;
};

class MoreGameAnimation : public engine::Behaviour {
  KELVOR_TYPE(MoreGameAnimation, engine::Behaviour)

 public:
  // Whether the promotion library has a more-games list ready; set by the
  // library's more-games window. Unset: never ready.
  static std::function<bool()> readyToShow;

  engine::Ref<engine::GameObject> hasObject, noObject;
  float timeDuration = 0.0f;
  engine::Ref<UiAnimation> yoAnimation;
  float timer = 0.0f;
  bool isPlaying = false;
  std::string uitweenname = "qimoShake";
  bool hasPromote = false;

  void EndPlayAnimation();
  void Start() override;
  void Update() override;

 private:
  engine::Coroutine EndAfter(float seconds);
};

class FrameImageAnimation : public engine::Behaviour {
  KELVOR_TYPE(FrameImageAnimation, engine::Behaviour)

 public:
  bool ignoreTimeScale = false;
  float frameInterval = 0.0f;
  float nextLeftTime = 0.0f;
  int currentStateIndex = 0;
  engine::Ref<engine::Transform> framesParent;
  std::vector<engine::Ref<engine::Transform>> frames;

  void NextFrameState();
  void SetFrameIndex(int targetIndex);
  void GetFrames();
  void Start() override;
  void Update() override;
};

class ChangeText : public engine::Behaviour {
  KELVOR_TYPE(ChangeText, engine::Behaviour)

 public:
  std::vector<std::string> strs;
  int nowIndex = 0;
  float changetime = 2.0f;

  void Change();
  void Start() override;
};

class ChangeTips : public engine::Behaviour {
  KELVOR_TYPE(ChangeTips, engine::Behaviour)

 public:
  std::vector<std::string> strs;
  int nowIndex = 0;
  float changetime = 2.0f;
  engine::Ref<engine::ui::Image> tipsImage;
  std::vector<engine::Ref<engine::ui::Sprite>> tipsSprite;

  void Change();
  void Start() override;
};
