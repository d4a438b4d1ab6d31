#pragma once
// The title screen (scene "Cover") and the help screen (scene "Help").
// The first play press sends the player into level 1; later ones open the
// garage. A target scene that is not in the build yet is logged by name and
// the screen stays.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "services/SDKComponent.h"

class Cover : public SDKComponent {
  KELVOR_TYPE(Cover, SDKComponent)

 public:
  std::vector<engine::Ref<engine::ui::Text>> DestStar;
  std::vector<engine::Ref<engine::ui::Text>> NowStar;

  void Awake() override;
  void Start() override;
  void FreshStarNumber();
  void OnHelp();
  void OnProMode();

  // True when the scene is in the build; otherwise logs that it is missing.
  static bool SceneAvailable(const std::string& scene, const std::string& from);
};

class HelpUI : public engine::Behaviour {
  KELVOR_TYPE(HelpUI, engine::Behaviour)

 public:
  void OnEnable() override;
  void OnBack();
  void OnLevel();
  void OnGarage();
};
