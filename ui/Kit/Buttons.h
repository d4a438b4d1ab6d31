#pragma once
// Buttons, tabs and toggles: the tab button with chosen, notice and normal
// looks (ThreeStateButton), a button image that swaps sprites
// (ClickChangeSprite), a click sound (ButtonSoundOnClick), an image that
// follows other objects' visibility (AttachTarget), toggle and destroy
// actions for scene events (GameObjectSet), image groups with one active
// member (ChangeImage) and two markers (DependTarget, SetStarSchedule).
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIEvent.h"

class UITween;

class ThreeStateButton : public engine::Behaviour {
  KELVOR_TYPE(ThreeStateButton, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Button> _button;
  engine::Ref<engine::ui::Image> redPoint;  // optional
  engine::Ref<engine::GameObject> selectedObj;
  engine::Ref<engine::GameObject> belongGameobject;  // optional
  bool choosed = false;

  void SetChoosed(bool setChoosed);
  static void SetChoosed(ThreeStateButton* item, bool setChoosed);
  static void SetChoosed(bool setChoosed, const std::vector<engine::Ref<ThreeStateButton>>& items);
  bool IsChoosed() const;
  void SetResPoint(bool setEnable);
  void SetLight(bool isLight);
  static void SetLight(ThreeStateButton* item, bool isLight);
  static void SetLight(bool isLight, const std::vector<engine::Ref<ThreeStateButton>>& items);
  // Editing tool: the parts from the conventional children.
  void Reset();

 private:
  bool warnedNoDot_ = false;
  bool warnedNoLook_ = false;
};

class ClickChangeSprite : public engine::Behaviour {
  KELVOR_TYPE(ClickChangeSprite, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Image> _iamge;
  bool isActivate = false;
  engine::Ref<engine::ui::Sprite> ActivateSprite;
  engine::Ref<engine::ui::Sprite> NoActivateSprite;
  std::string ButtonName;

  void ChangeState(bool bol);
  void ActivateState();
  void NoActivateState();

 private:
  void Show(engine::ui::Sprite* s);
};

class ButtonSoundOnClick : public engine::Behaviour, public engine::ui::IPointerDownHandler {
  KELVOR_TYPE(ButtonSoundOnClick, engine::Behaviour)

 public:
  engine::Ref<engine::AudioClip> click;
  engine::Ref<engine::AudioSource> source;

  void Start() override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
};

class AttachTarget : public engine::Behaviour {
  KELVOR_TYPE(AttachTarget, engine::Behaviour)

 public:
  bool isAttachActive = false;
  bool isReturn = false;
  engine::Ref<engine::GameObject> attachTarget;
  engine::Ref<engine::ui::Image> targetImage;
  engine::Ref<engine::GameObject> attachTarget2;
  engine::Ref<engine::ui::Image> BG;

  void TestActiveSelf();
  void Start() override;
  void Update() override;
};

class DependTarget : public engine::Behaviour {
  KELVOR_TYPE(DependTarget, engine::Behaviour)

 public:
  bool dependActive = false;
  engine::Ref<engine::GameObject> targetGameobject;
};

class GameObjectSet : public engine::Behaviour {
  KELVOR_TYPE(GameObjectSet, engine::Behaviour)

 public:
  void ToggleActive();
  void Destroy(float delaytime);
  void Destroy();
  void DestroyRecovyTime();
};

class ChangeImage : public engine::Behaviour {
  KELVOR_TYPE(ChangeImage, engine::Behaviour)

 public:
  // Group name -> members, for the whole run. Handles: a member whose object
  // was destroyed drops out of its group.
  static std::map<std::string, std::vector<engine::Ref<ChangeImage>>> allChangeImage;

  std::string TypeName;
  engine::Ref<engine::ui::Image> _image;
  std::string ImageName;
  engine::Ref<engine::ui::Sprite> ActivateImage;
  engine::Ref<engine::ui::Sprite> NoActivateImage;
  engine::Ref<engine::ui::Button> button;
  bool isActivate = false;
  engine::Ref<UITween> UiAnimation;
  engine::ui::UIEvent<> ClickEvent;

  static void AddChangeImage(const std::string& typeName, ChangeImage* changeImage);
  void AddToGroupChangeImage();
  static void ChangeImageState(const std::string& typeName, const std::string& showName);
  void SetImage(bool bol);

  void Awake() override;
  void Start() override;
};

class SetStarSchedule : public engine::Behaviour {
  KELVOR_TYPE(SetStarSchedule, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Image> judu;
};
