/*
 * Plays a list of sprites on a UI image and forwards filtered trigger contacts to scene events.
 * While playing, Update adds scaled frame time to timespan, and FreshSprite derives both the
 * running frame number and the picture from that total. The frame duration comes from
 * SpriteAnimationData, whose stored interval has to be recalculated after its frame rate changes.
 * ColliderTrigger puts enter and exit contacts through one shared test and remembers no contacts.
 */
#include "core/Helpers/VisualHelpers.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"

using engine::Debug;

// ---------------------------------------------------------------- frame list

void SpriteAnimationData::CaculateAnimationInfo() {
  // The count is refreshed even when the frame rate is refused below.
  spriteCount = static_cast<int>(spriteList.size());
  if (fpsCountPerSecond <= 0) {
    Debug::LogError("SpriteAnimationData on " + gameObject()->name() + ": " + std::to_string(fpsCountPerSecond) +
                        " frames per second; length and interval left as they were",
                    this);
    return;
  }
  // Integer division cuts the length to whole hundredths: 10 sprites at 12 frames per second give
  // 1000 / 12 = 83, so 0.83 seconds.
  length = static_cast<float>(static_cast<int>(spriteCount * 100 / fpsCountPerSecond)) / 100.0f;
  animationLength = engine::FormatArg(length).ToString() + " seconds";
  frameInterval = 1.0f / static_cast<float>(fpsCountPerSecond);
}

engine::ui::Sprite* SpriteAnimationData::item(int index) const {
  if (index < 0 || index >= static_cast<int>(spriteList.size())) return nullptr;
  return spriteList[index].get();
}

// ---------------------------------------------------------------- sprite animation

int SpriteAnimation::Count() const { return spriteDatas ? static_cast<int>(spriteDatas->spriteList.size()) : 0; }

// Returns 0 when neither the stored interval nor the frame rate is usable; FreshSprite then stays
// on frame 0. It runs at every refresh, so warned_ limits the error to one per component.
float SpriteAnimation::Interval() {
  if (!spriteDatas) return 0.0f;
  float f = spriteDatas->frameInterval;
  if (f > 0.0f && std::isfinite(f)) return f;
  // An interval of 0 would put every moment on an endless frame: the frame
  // rate of the list stands in for it.
  if (!warned_)
    Debug::LogError("SpriteAnimation on " + gameObject()->name() + ": frame interval " + std::to_string(f) +
                        ", played at the list's frame rate",
                    this);
  warned_ = true;
  int fps = spriteDatas->fpsCountPerSecond;
  return fps > 0 ? 1.0f / static_cast<float>(fps) : 0.0f;
}

int SpriteAnimation::ClampSpriteIndex(int index) const {
  int n = Count();
  if (n <= 0) return -1;
  // The remainder takes the sign of index, so a negative one is shifted up: with 5 sprites, 7
  // gives 2 and -1 gives 4.
  int r = index % n;
  return r < 0 ? r + n : r;
}

void SpriteAnimation::FreshSprite() {
  float f = Interval();
  // With an interval of 0.25, a timespan of 1.5 is frame 6; a list of 4 sprites then shows index
  // 2, while spriteIndex stays 6 so that Update can count cycles.
  double frame = f > 0.0f ? std::trunc(static_cast<double>(timespan) / f) : 0.0;
  // Converting a double outside the range of int is undefined, so the frame is bounded first.
  spriteIndex = static_cast<int>(std::clamp(frame, -1.0e9, 1.0e9));
  if (!targetGraphic) return;
  int i = ClampSpriteIndex(spriteIndex);
  targetGraphic->sprite = i >= 0 ? spriteDatas->item(i) : nullptr;  // an empty list shows no sprite
}

void SpriteAnimation::Play(int loopTime) {
  loop = loopTime;
  playing_ = true;
  // timespan is left alone, so playing resumes where Pause left it. A stop or pause picture still
  // on show is replaced at once instead of at the next Update.
  if (spriteDatas && targetGraphic) {
    engine::ui::Sprite* shown = targetGraphic->sprite.get();
    bool stopShown = shown && shown == spriteDatas->stopSprite.get() && timespan == 0.0f;
    bool pauseShown = shown && shown == spriteDatas->pauseSprite.get();
    if (stopShown || pauseShown) FreshSprite();
  }
}

void SpriteAnimation::Pause() {
  playing_ = false;
  if (spriteDatas && spriteDatas->pauseSprite && targetGraphic) targetGraphic->sprite = spriteDatas->pauseSprite;
}

// Unlike Pause, this rewinds, so the next Play begins at the first frame. Without a stopSprite the
// image keeps its current picture.
void SpriteAnimation::Stop() {
  timespan = 0.0f;
  spriteIndex = 0;
  playing_ = false;
  if (spriteDatas && spriteDatas->stopSprite && targetGraphic) targetGraphic->sprite = spriteDatas->stopSprite;
}

void SpriteAnimation::Start() {
  if (autoPlay)
    Play(loop);
  else
    Stop();
}

void SpriteAnimation::Update() {
  if (!playing_) return;
  timespan += (ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime()) * speed;
  // Must come before the cycle test, which reads the spriteIndex set here.
  FreshSprite();
  if (loop == -1) return;
  // A counted play ends when the last frame of its last cycle is reached: with 4 sprites and loop
  // 2, spriteIndex 7 gives 8 / 4 = 2.
  int n = Count();
  // An empty list has no cycles to count: a counted play ends at once.
  if (n == 0 || (spriteIndex + 1) / n >= loop) Stop();
}

// ---------------------------------------------------------------- trigger

bool ColliderTrigger::CheckTriggerCondition(const engine::Collider& other) const {
  const engine::GameObject* go = other.gameObject();
  // An empty word accepts every name; otherwise it must occur somewhere in the name, in the same
  // letter case. The layer must match as well.
  if (!specialKeyWord.empty() && go->name().find(specialKeyWord) == std::string::npos) return false;
  return engine::LayerMask::Contains(triggerLayers, go->layer());
}

void ColliderTrigger::OnTriggerEnter(engine::Collider& other) {
  if (CheckTriggerCondition(other)) triggerEnterEvent.Invoke();
}

void ColliderTrigger::OnTriggerExit(engine::Collider& other) {
  if (CheckTriggerCondition(other)) triggerExitEvent.Invoke();
}

// ---------------------------------------------------------------- registration

KELVOR_REGISTER(SpriteAnimationData) {
  using T = SpriteAnimationData;
  r.Field("fpsCountPerSecond", &T::fpsCountPerSecond)
      .Field("spriteCount", &T::spriteCount)
      .Field("animationLength", &T::animationLength)
      .Field("length", &T::length)
      .Field("frameInterval", &T::frameInterval)
      .Field("stopSprite", &T::stopSprite)
      .Field("pauseSprite", &T::pauseSprite)
      .Field("spriteList", &T::spriteList);
  r.Method("CaculateAnimationInfo", &T::CaculateAnimationInfo);
}

KELVOR_REGISTER(SpriteAnimation) {
  using T = SpriteAnimation;
  r.Field("targetGraphic", &T::targetGraphic)
      .Field("spriteDatas", &T::spriteDatas)
      .Field("autoPlay", &T::autoPlay)
      .Field("spriteIndex", &T::spriteIndex)
      .Field("loop", &T::loop)
      .Field("ignoreTimeScale", &T::ignoreTimeScale)
      .Field("timespan", &T::timespan)
      .Field("speed", &T::speed);
  // Play is overloaded, so the cast picks the version without arguments, which uses the loop
  // field.
  r.Method("Play", static_cast<void (T::*)()>(&T::Play))
      .Method("Pause", &T::Pause)
      .Method("Stop", &T::Stop)
      .Method("FreshSprite", &T::FreshSprite);
}

KELVOR_REGISTER(ColliderTrigger) {
  using T = ColliderTrigger;
  r.Field("specialKeyWord", &T::specialKeyWord)
      .Field("triggerLayers", &T::triggerLayers)
      .Field("triggerEnterEvent", &T::triggerEnterEvent)
      .Field("triggerExitEvent", &T::triggerExitEvent);
}
