#pragma once
// The full-screen map of the play scene (CarParkGameRule::uiManager), opened
// by a tap on the mini map or by the HUD's career map guide and closed by its
// back button. It shows the player's vehicle, the mini-map points that ask
// for the big map and a copy of the current route; in Career it also shows
// the cans, the unload points and the landfill points, routes to the one the
// player taps and teleports to a chosen unload or landfill point for a
// rewarded video or for coins. A first-time guide points at the nearest can.
//
// One map unit per world unit: a world point (x, z) sits at
// (x + centeroffset.x, z + centeroffset.y) on `map`; `center` carries the
// zoom and the markers are scaled 1 / zoom so that they keep their size.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"

class CareerManager;
class CareerGarbageCan;
class MiniMapPoint;

// The component on a can, unload or landfill marker: the world object it
// stands for and its selection frame.
class SekectMapPoint : public engine::Behaviour {
  KELVOR_TYPE(SekectMapPoint, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> garbageCanTransform;
  engine::Ref<engine::ui::Image> selected;
  engine::Ref<engine::ui::Image> showImg;

  // Routes to the marker's object and shows this marker as the selection.
  void GarbageCanButtonClicked();
  void ToggleSelected(bool flag);
};

class CareerUIManaget : public engine::Behaviour {
  KELVOR_TYPE(CareerUIManaget, engine::Behaviour)

 public:
  engine::Ref<CareerManager> careermanager;  // unset until the career content exists
  engine::Ref<engine::GameObject> stationGroup, tianMaiGroup, garbageCanGroup;
  glm::vec2 centeroffset{0.0f};
  engine::Ref<engine::RectTransform> map;
  engine::Ref<engine::RectTransform> center;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::ui::Image> imagePlayer;
  engine::Ref<engine::GameObject> wtachAdToTargetPoint;
  engine::Ref<engine::GameObject> useMoneyButton;
  int passMoney = 90;
  engine::Ref<engine::Transform> selectToTarget;
  // The selected unload marker; the landfill list keeps its own index
  // (tianMaiSlectedIndex), and both go back to 0 when the phase changes.
  int buttonSlectedIndex = 0;
  int tianMaiSlectedIndex = 0;
  float maxBigger = 5.0f;
  float maxSmller = 0.2f;
  float nowscale = 1.0f;
  std::vector<engine::Ref<engine::ui::Image>> garageCanUI, garageStationUI, tianMainUI;
  engine::Ref<engine::ui::Image> garageUIEX, garageStationEx, tianMaiUIEX;
  engine::Ref<engine::GameObject> minimapParent;
  engine::Ref<engine::ui::Sprite> fullGarageSprite, notFullGarageSprite;
  engine::Ref<engine::GameObject> garageCan;
  std::vector<engine::Ref<MiniMapPoint>> points;
  std::vector<engine::Ref<engine::GameObject>> stationButton, tianMianButton;
  engine::Ref<engine::GameObject> trafficnavigationParent;
  engine::Ref<engine::GameObject> trafficGroupCopied;
  engine::Ref<engine::GameObject> trafficGroupCopy;
  std::string garbageHasClickedkey = "GarbageHasClicked";
  std::string careerMapHasOpenkey = "CareerMapHasOpen";

  void BackButtonClicked();
  // Pauses the game while the map is open (a freeze lock on the map, so that
  // closing gives back whatever time scale was asked for before).
  void SetTimePause();
  void BiggerButtonClicked(float addFloat);
  void SmallerButtonClicked(float addFloat);
  void LocalSelected();
  void Addnavigation();
  void UpdateGarageCan();
  void UpdateGarageStation();
  void UpdateTianMai();
  void AddCanInMap(CareerGarbageCan* can);
  void AddPoint(MiniMapPoint* miniPoint);
  void RemovePoint(MiniMapPoint* miniPoint);
  void MapImageClicked(engine::ui::Image* image);
  void StationClicked(int index);
  void TianMaiButtonCLicked(int index);
  void ChangeFollow(engine::GameObject* target);
  void ToggAllItem(SekectMapPoint* point);
  void VehicleToPoint();
  void UseMoneyToPoint();
  void AddGuide();

  // A map position (one map unit per world unit).
  glm::vec2 MapPosition(const glm::vec3& world) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Opening();
  void SelectFromList(const std::vector<engine::Ref<engine::ui::Image>>& markers, int index, bool landfill);
  void PlaceMarker(engine::ui::Image* marker, const glm::vec3& world) const;
  engine::Transform* PassTransformOf(bool landfill, int index) const;
  engine::Tween guide_, scrollOn_;
  int phase_ = -1;  // the control type of the last opening
};

// Sets the mini map's hooks into the career big map (a tap on the mini map
// opens it; a point asking for it gets a marker on it). Called when the play
// library registers its types.
void InstallCareerMapHooks();
