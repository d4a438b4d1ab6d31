#pragma once
// Measurements shown while the game is developed: two frame-rate counters
// (one also shows the time scale), a triangle counter that writes its result
// into the object's name, mirrors of a wheel collider's and an audio source's
// live values with playback operations, an animation state previewer, a colour
// recorder and an angle and position logger. In development builds each one
// also shows in the F3 overlay (tools/dev/DevPanels.h).
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Graphic.h"

class ShowFPS : public engine::Behaviour {
  KELVOR_TYPE(ShowFPS, engine::Behaviour)
 public:
  float f_UpdateInterval = 0.5f;
  float f_LastInterval = 0.0f;
  int i_Frames = 0;
  float f_Fps = 0.0f;
  bool dontDestroy = false;
  engine::Ref<engine::ui::Text> frameText;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  std::string Text() const;  // "FPS:" and the rate with two decimals
};

class ShowTestInfo : public engine::Behaviour {
  KELVOR_TYPE(ShowTestInfo, engine::Behaviour)
 public:
  engine::Ref<engine::ui::Text> info;
  std::string display = "{0} FPS";
  static constexpr float fpsMeasurePeriod = 0.5f;
  int m_FpsAccumulator = 0;
  float m_FpsNextPeriod = 0.0f;
  int m_CurrentFps = 0;
  engine::Ref<engine::ui::Text> timescaleInfo;
  std::string timeScaleFormatInfo = "Timescale {0}";
  void Start() override;
  void Update() override;
};

class TriangleCounter : public engine::Behaviour {
  KELVOR_TYPE(TriangleCounter, engine::Behaviour)
 public:
  bool includeChildrend = false;
  bool includeInactive = false;
  std::vector<engine::Ref<engine::MeshFilter>> filterList;
  void CountTriangle();
  int lastCount = 0;
  void RenameWithCountNumber(int count);
};

class WheelColliderInfos : public engine::Behaviour {
  KELVOR_TYPE(WheelColliderInfos, engine::Behaviour)
 public:
  engine::Ref<engine::WheelCollider> target;
  bool isGrounded = false;
  float steerAngle = 0, brakeTorque = 0, motorTorque = 0, wheelDampingRate = 0, rpm = 0, mass = 0;
  engine::JointSpring suspensionSpring;
  float suspensionDistance = 0, radius = 0;
  glm::vec3 center{0.0f};
  float forceAppPointDistance = 0, sprungMass = 0;
  void Reset() { target = GetComponent<engine::WheelCollider>(); }
  void Start() override {
    if (!target) Reset();
  }
  void Update() override;
};

class SoundSettingAudioInfoViewer : public engine::Behaviour {
  KELVOR_TYPE(SoundSettingAudioInfoViewer, engine::Behaviour)
 public:
  engine::Ref<engine::AudioSource> targetAudio;
  float length = 0, process = 0;
  bool nowPlaying = false;
  float nowTime = 0, targetSartTime = 0;
  void Update() override;
  void Play();
  void PlayBySetStart();
  void SetTime();
  void Pause();
  void UnPause();
  void Stop();
};

class AnimatorStatePreview : public engine::Behaviour {
  KELVOR_TYPE(AnimatorStatePreview, engine::Behaviour)
 public:
  std::vector<std::string> stateList;
  std::vector<std::string> animationClips;
  engine::Ref<engine::Animator> targetAnimator;
  float crossfadeTime = 0.5f;
  void PlayState(const std::string& stateName);
  void CrossState(const std::string& stateName, float transitionDuration);
  static std::string GetFileName(std::string_view source);
  template <class T>
  std::vector<T*> GetSelectedTypeObject() const {
    return {};
  }
};

class GetColorData : public engine::Behaviour {
  KELVOR_TYPE(GetColorData, engine::Behaviour)
 public:
  glm::vec4 nowColor{0.0f}, oldColor{0.0f};
  std::string colordata;
  void GetColor();
};

class AngleTest : public engine::Behaviour {
  KELVOR_TYPE(AngleTest, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> gameobject1, gaemobject2;
  void GetAngle();
  void GetTransform();
  void Show();
  void Hide();
};
