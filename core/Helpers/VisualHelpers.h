#pragma once
// Visual helpers placed by scenes: a frame-by-frame sprite animation on a UI
// image (SpriteAnimation with its frame list SpriteAnimationData) and a
// trigger zone whose scene-bound events fire for colliders that match a
// name word and a layer mask (ColliderTrigger).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIEvent.h"

class SpriteAnimationData : public engine::Behaviour {
  KELVOR_TYPE(SpriteAnimationData, engine::Behaviour)

 public:
  int fpsCountPerSecond = 12;
  int spriteCount = 0;
  std::string animationLength;
  float length = 0.0f;
  float frameInterval = 0.0f;
  engine::Ref<engine::ui::Sprite> stopSprite;
  engine::Ref<engine::ui::Sprite> pauseSprite;
  std::vector<engine::Ref<engine::ui::Sprite>> spriteList;

  // Editing tool: count, length and frame interval from the list.
  void CaculateAnimationInfo();
  // The sprite at index, none outside 0 .. count-1.
  engine::ui::Sprite* item(int index) const;
};

class SpriteAnimation : public engine::Behaviour {
  KELVOR_TYPE(SpriteAnimation, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Image> targetGraphic;
  engine::Ref<SpriteAnimationData> spriteDatas;
  bool autoPlay = true;
  int spriteIndex = -1;  // the running frame number, not wrapped
  int loop = -1;         // cycles to play, -1 endless
  bool ignoreTimeScale = true;
  float timespan = 0.0f;
  float speed = 1.0f;

  bool playing() const { return playing_; }
  void Play() { Play(loop); }
  void Play(int loopTime);
  void Pause();
  void Stop();
  void FreshSprite();
  int ClampSpriteIndex(int index) const;
  // Editing tool: the image of the own object.
  void Reset() { targetGraphic = GetComponent<engine::ui::Image>(); }

  void Start() override;
  void Update() override;

 private:
  int Count() const;
  float Interval();
  bool playing_ = false;
  bool warned_ = false;
};

class ColliderTrigger : public engine::Behaviour {
  KELVOR_TYPE(ColliderTrigger, engine::Behaviour)

 public:
  std::string specialKeyWord;
  uint32_t triggerLayers = 0;
  engine::ui::UIEvent<> triggerEnterEvent;
  engine::ui::UIEvent<> triggerExitEvent;

  bool CheckTriggerCondition(const engine::Collider& other) const;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
