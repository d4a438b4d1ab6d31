#pragma once
// The cab controller of a player vehicle (lights, indicators, wipers, siren,
// engine button and work lights from the driving HUD; the gauges from the
// vehicle controller and the driving axes), the driving HUD `TruckUi`, its
// two-state icons and the cab radio's bars.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody;
class VehicleController;
class RectTransform;
namespace ui {
class Sprite;
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class FillImage;
class GarbageAnimationControl;

class TwoStateButton : public engine::Behaviour {
  KELVOR_TYPE(TwoStateButton, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::ui::Sprite>> icons;  // 0 normal, 1 selected, further states
  bool isSetnativeSize = false;

  void ChangeToNormal() { ChangeTo(0); }
  void ChangeToSelect() { ChangeTo(1); }
  void ChangeTo(int id);
  static void ChangeToNormal(const std::vector<engine::Ref<TwoStateButton>>& list) { ChangeTo(list, 0); }
  static void ChangeToSelect(const std::vector<engine::Ref<TwoStateButton>>& list) { ChangeTo(list, 1); }
  static void ChangeTo(const std::vector<engine::Ref<TwoStateButton>>& list, int id);
  // The icon currently shown (-1 before the first change).
  int shown() const { return shown_; }

 private:
  engine::Ref<engine::ui::Image> image_;
  int shown_ = -1;
};

class TruckUi : public engine::Behaviour {
  KELVOR_TYPE(TruckUi, engine::Behaviour)

 public:
  engine::Ref<TwoStateButton> twoFlashButton;
  std::vector<engine::Ref<TwoStateButton>> additionTwoFlashButton;
  engine::Ref<TwoStateButton> leftFlashButton;
  std::vector<engine::Ref<TwoStateButton>> additionLeftFlashButton;
  engine::Ref<TwoStateButton> rightFlashButton;
  std::vector<engine::Ref<TwoStateButton>> additionRightFlashButton;
  engine::Ref<TwoStateButton> wiperButton;
  std::vector<engine::Ref<TwoStateButton>> additionWiperButton;
  engine::Ref<TwoStateButton> carLightButton;
  std::vector<engine::Ref<TwoStateButton>> additionCarLightButton;
  engine::Ref<TwoStateButton> worlLightButton;
  engine::Ref<engine::ui::Button> trumpetButton;
  engine::Ref<TwoStateButton> engineButton;
  engine::Ref<engine::Transform> speedArrow;
  engine::Ref<engine::Transform> waterArrow;
  engine::Ref<engine::ui::Text> speedText;
  engine::Ref<FillImage> speedFillImage;
  static engine::Ref<TruckUi> single;

  void Start() override { single = engine::Ref<TruckUi>(this); }
};

class CarInsideRadio : public engine::Behaviour {
  KELVOR_TYPE(CarInsideRadio, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::RectTransform>> bars;
  void StartPlay();
  void StopPlay();
  bool playing() const { return playing_; }

 private:
  std::vector<engine::Tween> tweens_;
  bool playing_ = false;
};

class CarMachineCtrl : public engine::Behaviour {
  KELVOR_TYPE(CarMachineCtrl, engine::Behaviour)

 public:
  // Our vehicle controller reports km/h; the gauges show twice the value they
  // are given, so they are given half of it and read km/h.
  static constexpr float kGaugeSpeedPerKmh = 0.5f;

  engine::Ref<engine::GameObject> leftBackLight, rightBackLight, backRunLight, breakLight;
  engine::Ref<engine::Transform> swperRight, swperLeft, swperRightInTruck, swperLeftInTruck;
  glm::vec3 swperRightStartRotation{0.0f}, swperRightTargetRotation{0.0f};
  glm::vec3 swperLeftStartRotation{0.0f}, swperLeftTargetRotation{0.0f};
  glm::vec3 swperRightInTruckStartRotation{0.0f}, swperRightInTruckTargetRotation{0.0f};
  glm::vec3 swperLeftInTruckStartRotation{0.0f}, swperLeftInTruckTargetRotation{0.0f};
  engine::Ref<engine::GameObject> nearLight, farLight;
  engine::Ref<engine::ui::Image> leftFlashUiLight, rightFlashUiLight;
  engine::Ref<engine::ui::Image> nearUiLight, farUiLight, noLightUi;
  engine::Ref<engine::ui::Text> speedText;
  engine::Ref<engine::Transform> steeringWheel;
  engine::Ref<engine::Transform> insideSpeedArrow, insideWaterArrow;
  engine::Ref<CarInsideRadio> radioui;
  // The dashboard map (a MiniMap of the roads library); only shown and hidden
  // by the play scene, so no field of it is touched here.
  engine::Ref<engine::Behaviour> mini3Dmap;
  engine::Ref<FillImage> imageStart;
  engine::Ref<FillImage> imageSpeed;
  engine::Ref<engine::GameObject> starRoot, oilRoot;
  engine::Ref<engine::AudioClip> flashSoundClip, breakSoundClip, backwardSoundClip;
  int backFlashType = 0;  // 0 none, 1 left, 2 right, 3 hazard
  bool backLightIsOn = false;
  bool swperOn = false;
  int carLightState = 0;  // 0 off, 1 near, 2 far
  engine::Ref<TruckUi> ui;
  bool canBreak = false;
  engine::Ref<engine::AudioSource> flashAudio, breakAudio, backwardAudio;
  float nowWheelAngle = 0.0f;
  engine::Ref<engine::GameObject> insideTruckObject, outsideTruckObject;
  bool isWorking = false;
  bool isHaveWorkingLight = false;

  bool IsWorking() const { return isWorking; }
  void IsWorking(bool value);

  void TwoFlash() { StartBackFreash(3); }
  void LeftFlash() { StartBackFreash(1); }
  void RightFlash() { StartBackFreash(2); }
  void OnSwper();
  void OnCarLight();
  void OnTrumpet();
  void OnEngineStart();
  void OnWorkingClicked() { IsWorking(!isWorking); }
  void ToggleLightButton(bool flag);
  void StartBackFreash(int type);
  void BackFreash();
  void PlaySound();

  engine::Rigidbody* CarRigidbody();
  engine::VehicleController* CarControl();
  // The speed the gauges are given (see kGaugeSpeedPerKmh).
  float GaugeSpeed();
  float waterAngle() const { return waterAngle_; }
  bool handlersBound() const { return !bound_.empty(); }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void FindUi();
  void BindHandlers();
  void UnbindHandlers();
  static bool SoundAllowed();
  void SetTelltale(engine::ui::Image* img, float r, float g, float b, float a);
  void SideButtons(int type, bool selected);

  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<engine::VehicleController> car_;
  bool started_ = false;
  float waterAngle_ = 0.0f, insideWaterAngle_ = 0.0f;
  // Listeners added to the HUD's buttons: (button, id); removed when this
  // vehicle is disabled, so a press reaches the vehicle in use only.
  std::vector<std::pair<engine::Ref<engine::ui::Button>, int>> bound_;
  std::vector<engine::Tween> wiperTweens_;
};
