/*
 * Drives several independent interface animations from per-frame timers, coroutines and delayed
 * calls. In the flip-book, Update advances curFrame and hands it to Play, which shows the sprite,
 * runs the frame's callbacks and decides at the end of the list between another pass and StopPlay.
 * The more-games loop starts that flip-book and waits for its finish callback or a fixed delay
 * before timing the next round. The child stepper counts down by itself, and the text and tip
 * rotations keep going because each Change schedules the next.
 */
#include "ui/Kit/UiAnimationKit.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "ui/Tween/UITween.h"

using engine::Debug;

// ---------------------------------------------------------------- flip-book

void UiAnimation::Awake() {
  shower = GetComponent<engine::ui::Image>();
  _loop = loop;
  if (movieName.empty()) movieName = "movieName";
  if (!shower) Debug::LogError("UiAnimation " + movieName + " on " + gameObject()->name() + ": no image to show the frames on", this);
}

void UiAnimation::Start() {
  if (aotoPlay) StartPlay();
}

// Goes on from curFrame, so after Puase the play resumes where it stood.
void UiAnimation::StartPlay() {
  doPlay = true;
  if (shower) shower->enabled(true);
  Play(curFrame);
}

// The fields are set before Play(0), because an empty sprite list makes Play stop at once, and
// StopPlay then reads finishAction and hideWhenStop.
void UiAnimation::PlayOnce(std::function<void()> backAction, bool finishShow) {
  finishAction = std::move(backAction);
  hideWhenStop = !finishShow;
  doPlay = true;
  curFrame = 0;
  _loop = 0;  // exactly one pass; the repeat count comes back at the stop
  if (shower) shower->enabled(true);
  Play(0);
}

void UiAnimation::PlayOnce(bool autoDestory) {
  doPlay = true;
  if (shower) shower->enabled(true);
  curFrame = 0;
  _loop = 0;  // one pass, which is what the destroy waits for
  Play(0);
  if (autoDestory) StartCoroutine(DestroyAfter(fSep * static_cast<float>(FrameCount())));
}

engine::Coroutine UiAnimation::DestroyAfter(float seconds) {
  co_await Utility::WaitForRealSeconds(seconds);
  engine::Object::Destroy(gameObject());
}

// doPlay and the image are switched off before the callback, so a play that the callback starts is
// not undone on return. finishAction stays set and runs again at a later stop unless it is
// replaced.
void UiAnimation::StopPlay() {
  doPlay = false;
  if (hideWhenStop && shower) shower->enabled(false);
  if (finishAction) {
    // The copy keeps the running function alive if the callback assigns finishAction through
    // PlayOnce.
    auto fn = finishAction;  // the callback may start the next play
    fn();
  }
}

// Keeps the frame, the image and the remaining passes, and runs no finish callback.
void UiAnimation::Puase() { doPlay = false; }

// An index at or past the end closes a pass. With 4 frames and loop 1, the first Play(4) lowers
// _loop to 0 and shows frame 0; the second restores _loop to 1 and stops, so two passes run.
void UiAnimation::Play(int iFrame) {
  int count = FrameCount();
  if (count == 0) {
    // Nothing to show: the play ends at once, so its finish still runs.
    if (!warnedEmpty_)
      Debug::LogError("UiAnimation " + movieName + " on " + gameObject()->name() + ": no sprites to play", this);
    warnedEmpty_ = true;
    _loop = loop;
    if (doPlay) StopPlay();
    return;
  }
  if (iFrame >= count) {
    if (_loop <= 0) {
      _loop = loop;
      StopPlay();
      return;  // ended (a finish callback may already have started the next play)
    } else {
      --_loop;
      iFrame = 0;
    }
  }
  if (!doPlay) return;
  iFrame = std::clamp(iFrame, 0, count - 1);
  if (shower) {
    shower->sprite = lSprites[iFrame];
    shower->SetNativeSize();
  }
  curFrame = iFrame;
  auto it = dMovieEvents.find(iFrame);
  if (it != dMovieEvents.end()) {
    auto callbacks = it->second;  // a callback may register or remove others
    for (auto& cb : callbacks)
      if (cb) cb();
  }
}

void UiAnimation::Update() {
  if (!doPlay) return;
  // When the scale is 0 the flip-book runs on unscaled time, so it keeps moving while scaled time
  // stands still.
  float dt = TimeManager::scale() != 0.0f ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
  fDelta += dt;
  if (fDelta > fSep) {
    curFrame += 1;
    // The excess is dropped, and one update advances at most one frame: at 0.05 s per frame, a 0.2
    // s update still moves on by one.
    fDelta = 0.0f;
    Play(curFrame);
  }
}

void UiAnimation::RegistMovieEvent(int frame, delegateMovieEvent delEvent) {
  if (delEvent) dMovieEvents[frame].push_back(std::move(delEvent));
}

// A lambda holds no such pointer as its target, so it stays; the overload that takes just a frame
// removes it along with the rest. A function registered twice loses both copies here.
void UiAnimation::UnregistMovieEvent(int frame, void (*delEvent)()) {
  auto it = dMovieEvents.find(frame);
  if (it == dMovieEvents.end()) return;
  std::erase_if(it->second, [delEvent](const delegateMovieEvent& f) {
    auto* p = f.target<void (*)()>();
    return p && *p == delEvent;
  });
}

// Plain string order puts walk10 before walk2, so numbers in names need leading zeros. Empty
// references sort first.
void UiAnimation::SortSprite() {
  std::sort(lSprites.begin(), lSprites.end(), [](const auto& a, const auto& b) {
    return (a ? a->name() : std::string()) < (b ? b->name() : std::string());
  });
}

float UiAnimation::showerWidth() const { return shower ? shower->rectTransform()->rect().width : 0.0f; }
float UiAnimation::showerHeight() const { return shower ? shower->rectTransform()->rect().height : 0.0f; }

void UiAnimation::InvokeRealTime(const std::string& functionName, float delay) {
  StartCoroutine(SendAfter(functionName, delay));
}

// The name is taken by value because the coroutine can outlive the caller's string.
engine::Coroutine UiAnimation::SendAfter(std::string functionName, float delay) {
  co_await Utility::WaitForRealSeconds(delay);
  gameObject()->SendMessage(functionName, true);
}

// ---------------------------------------------------------------- more-games button

std::function<bool()> MoreGameAnimation::readyToShow;

// A full timer lets the first round start without waiting out timeDuration.
void MoreGameAnimation::Start() { timer = timeDuration; }

void MoreGameAnimation::Update() {
  bool ready = readyToShow && readyToShow();
  if (hasObject && hasObject->activeSelf() != ready) hasObject->SetActive(ready);
  if (noObject && noObject->activeSelf() == ready) noObject->SetActive(!ready);
  if (!hasObject || !hasObject->activeSelf()) return;
  timer += engine::Time::unscaledDeltaTime();
  if (isPlaying || timer <= timeDuration) return;
  // Set before the play starts, since an empty flip-book can end inside PlayOnce, where
  // EndPlayAnimation clears the flag; setting it afterwards would block later rounds.
  isPlaying = true;
  if (!yoAnimation) {
    Debug::LogError("MoreGameAnimation on " + gameObject()->name() + ": no flip-book to play", this);
    EndPlayAnimation();
    return;
  }
  engine::Ref<MoreGameAnimation> self(this);
  if (yoAnimation->loop == 0) {
    yoAnimation->PlayOnce(
        [self] {
          if (self) self->EndPlayAnimation();
        },
        true);
  } else {
    yoAnimation->PlayOnce(nullptr, true);
    // No callback is passed on this branch; the round ends after half a second, whatever the
    // length of the flip-book.
    StartCoroutine(EndAfter(0.5f));
  }
}

engine::Coroutine MoreGameAnimation::EndAfter(float seconds) {
  co_await UiAnimation::Utility::WaitForRealSeconds(seconds);
  EndPlayAnimation();
}

void MoreGameAnimation::EndPlayAnimation() {
  timer = 0.0f;
  isPlaying = false;
  UITween::ShowTween(uitweenname);
}

// ---------------------------------------------------------------- child stepper

void FrameImageAnimation::Start() {
  if (frames.empty()) {
    enabled(false);
    return;
  }
  // NextFrameState adds 1 first, so -1 makes child 0 the first one shown.
  currentStateIndex = -1;
  NextFrameState();
}

void FrameImageAnimation::NextFrameState() {
  int n = static_cast<int>(frames.size());
  if (n == 0) return;
  SetFrameIndex((currentStateIndex + 1) % n);
  // The full interval is set again, so overrun is not carried over; an interval of 0 steps on
  // every update.
  nextLeftTime = frameInterval;
}

void FrameImageAnimation::Update() {
  nextLeftTime -= ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  if (nextLeftTime <= 0.0f) NextFrameState();
}

// Children are hidden by scale 0, not deactivated. An index outside the list hides them all.
void FrameImageAnimation::SetFrameIndex(int targetIndex) {
  currentStateIndex = targetIndex;
  for (auto& f : frames)
    if (f) f->localScale(glm::vec3(0.0f));
  if (targetIndex >= 0 && targetIndex < static_cast<int>(frames.size()) && frames[targetIndex])
    frames[targetIndex]->localScale(glm::vec3(1.0f));
}

void FrameImageAnimation::GetFrames() {
  frames.clear();
  if (!framesParent) return;
  for (engine::Transform* c : framesParent->children()) frames.emplace_back(c);
}

// ---------------------------------------------------------------- rotating text and tip

namespace {
// Shows the element at alpha 0 and fades it in over 0.5 s.
void FadeIn(engine::ui::Graphic* g) {
  if (!g) return;
  g->color(g->color().WithAlpha(0.0f));
  // The tween runs on after this call, so its callbacks hold a reference they can test rather than
  // the raw pointer. If the element is gone, the getter reports the end value.
  engine::Ref<engine::ui::Graphic> ref(g);
  engine::To(
      g, [ref] { return ref ? ref->color().a : 1.0f; },
      [ref](float a) {
        if (ref) ref->color(ref->color().WithAlpha(a));
      },
      1.0f, 0.5f);
}

// Schedules the next change; a change time of 0 or less would change every
// frame without end, so the rotation holds the entry instead.
void ScheduleChange(engine::Behaviour* b, float changetime, const char* cls) {
  if (changetime > 0.0f) {
    // The name must match the one under which ChangeText and ChangeTips register their method.
    b->Invoke("Change", changetime);
    return;
  }
  Debug::LogError(std::string(cls) + " on " + b->gameObject()->name() + ": change time " +
                      std::to_string(changetime) + " is not above 0; the entry stays",
                  b);
}
}  // namespace

void ChangeText::Start() {
  if (strs.empty()) {
    Debug::LogError("ChangeText on " + gameObject()->name() + ": no texts to rotate", this);
    return;
  }
  if (!GetComponent<engine::ui::Text>())
    Debug::LogError("ChangeText on " + gameObject()->name() + ": no text to show the entries on", this);
  // Change moves on by 1 before showing, so with 3 entries a drawn 2 becomes 3 and wraps to entry
  // 0.
  nowIndex = engine::Random::Range(0, static_cast<int>(strs.size()));
  Change();
}

void ChangeText::Change() {
  if (strs.empty()) return;
  nowIndex += 1;
  if (nowIndex >= static_cast<int>(strs.size()) || nowIndex < 0) nowIndex = 0;
  auto* t = GetComponent<engine::ui::Text>();
  if (t) t->text(strs[nowIndex]);
  ScheduleChange(this, changetime, "ChangeText");
  FadeIn(t);
}

void ChangeTips::Start() {
  if (tipsSprite.empty()) {
    Debug::LogError("ChangeTips on " + gameObject()->name() + ": no tip sprites to rotate", this);
    return;
  }
  if (!tipsImage) Debug::LogError("ChangeTips on " + gameObject()->name() + ": no tip image to show the sprites on", this);
  nowIndex = engine::Random::Range(0, static_cast<int>(tipsSprite.size()));
  Change();
}

// Without an image the index still advances and the next change is still scheduled; an empty
// sprite list ends the rotation.
void ChangeTips::Change() {
  if (tipsSprite.empty()) return;
  nowIndex += 1;
  if (nowIndex >= static_cast<int>(tipsSprite.size()) || nowIndex < 0) nowIndex = 0;
  if (tipsImage) tipsImage->sprite = tipsSprite[nowIndex];
  ScheduleChange(this, changetime, "ChangeTips");
  FadeIn(tipsImage.get());
}

// ---------------------------------------------------------------- registration

KELVOR_REGISTER(UiAnimation) {
  using T = UiAnimation;
  r.Field("movieName", &T::movieName)
      .Field("lSprites", &T::lSprites)
      .Field("fSep", &T::fSep)
      .Field("aotoPlay", &T::aotoPlay)
      .Field("loop", &T::loop)
      .Field("_loop", &T::_loop)
      .Field("doPlay", &T::doPlay)
      .Field("hideWhenStop", &T::hideWhenStop)
      .Field("shower", &T::shower)
      .Field("curFrame", &T::curFrame)
      .Field("fDelta", &T::fDelta);
  // PlayOnce is overloaded, and the cast picks the version without arguments, which passes true
  // and so destroys the object after its pass.
  r.Method("StartPlay", &T::StartPlay)
      .Method("PlayOnce", static_cast<void (T::*)()>(&T::PlayOnce))
      .Method("StopPlay", &T::StopPlay)
      .Method("Puase", &T::Puase)
      .Method("Play", &T::Play)
      .Method("SortSprite", &T::SortSprite);
}

KELVOR_REGISTER(MoreGameAnimation) {
  using T = MoreGameAnimation;
  r.Field("hasObject", &T::hasObject)
      .Field("noObject", &T::noObject)
      .Field("timeDuration", &T::timeDuration)
      .Field("yoAnimation", &T::yoAnimation)
      .Field("timer", &T::timer)
      .Field("isPlaying", &T::isPlaying)
      .Field("uitweenname", &T::uitweenname)
      .Field("hasPromote", &T::hasPromote);
  r.Method("EndPlayAnimation", &T::EndPlayAnimation);
}

KELVOR_REGISTER(FrameImageAnimation) {
  using T = FrameImageAnimation;
  r.Field("ignoreTimeScale", &T::ignoreTimeScale)
      .Field("frameInterval", &T::frameInterval)
      .Field("nextLeftTime", &T::nextLeftTime)
      .Field("currentStateIndex", &T::currentStateIndex)
      .Field("framesParent", &T::framesParent)
      .Field("frames", &T::frames);
  r.Method("NextFrameState", &T::NextFrameState)
      .Method("SetFrameIndex", &T::SetFrameIndex)
      .Method("GetFrames", &T::GetFrames);
}

KELVOR_REGISTER(ChangeText) {
  r.Field("strs", &ChangeText::strs).Field("nowIndex", &ChangeText::nowIndex).Field("changetime", &ChangeText::changetime);
  r.Method("Change", &ChangeText::Change);
}

KELVOR_REGISTER(ChangeTips) {
  using T = ChangeTips;
  r.Field("strs", &T::strs)
      .Field("nowIndex", &T::nowIndex)
      .Field("changetime", &T::changetime)
      .Field("tipsImage", &T::tipsImage)
      .Field("tipsSprite", &T::tipsSprite);
  r.Method("Change", &T::Change);
}
