#pragma once
// The map of the play scene. MiniMap is a small corner map that follows the
// player's vehicle (and may turn with it) and can grow into a big map with a
// tween, where the player drags and zooms and game time may stand still.
// World objects show themselves on it through a MiniMapPoint (the player,
// cans, stations...) or, for static areas, through a MiniMapKuai block; the
// route finder draws its markers into the map's group "NavigationItemGroup".
// The last map enabled is MiniMap::single. MiniMapPointTrack keeps an
// interface element over the icon of a chosen point.
//
// A world point (x, y, z) is shown at ((x + centeroffset.x) * s,
// (z + centeroffset.y) * s) on the map content, s the map scale; a world yaw
// of y degrees is a turn of -y about the screen axis.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

class MiniMapPoint;
class MiniMapKuai;

class MiniMap : public engine::Behaviour, public engine::ui::IPointerDownHandler {
  KELVOR_TYPE(MiniMap, engine::Behaviour)

 public:
  // The zoom settings of one map state (small or big).
  struct ScaleZoomConfiguration {
    KELVOR_STRUCT(ScaleZoomConfiguration)
   public:
    glm::vec2 scaleZoomRange{0.2f, 2.0f};  // min, max
    float stepValue = 0.2f;
    std::vector<engine::Ref<engine::ui::Button>> zoomInButtons;
    std::vector<engine::Ref<engine::ui::Button>> zoomOutButtons;
  };

  std::vector<engine::Ref<MiniMapPoint>> points;
  std::vector<engine::Ref<engine::Transform>> limits;  // top, bottom, left, right
  std::vector<engine::Ref<engine::RectTransform>> presetGroupParents;
  engine::Ref<engine::RectTransform> mapImageRoot;  // the map picture
  engine::Ref<engine::RectTransform> map;           // the content: picture, icons, blocks
  engine::Ref<engine::RectTransform> center;        // the pivot turned with the player
  engine::Ref<engine::ui::ScrollRect> drager;
  float scale = 1.0f;
  bool saveZoomScale = true;
  bool toggleable = true;
  std::vector<engine::Ref<engine::GameObject>> toggleableFlags;
  float closeMapScale = 0.5f;
  ScaleZoomConfiguration closeMapScaleZoomConfiguration;
  glm::vec2 closeMapSize{0.0f};
  glm::vec2 closeMapAnchorPosition{0.0f};
  float openMapScale = 1.0f;
  ScaleZoomConfiguration openMapScaleZoomConfiguration;
  glm::vec2 openMapSize{600.0f, 350.0f};
  glm::vec2 openMapAnchorPosition{400.0f, -240.0f};
  glm::vec2 centeroffset{0.0f};
  bool followPlayer = false;
  bool isAngleFollowPlayer = false;
  bool oldAngleFollowPlayer = false;
  float tweenDuration = 0.5f;
  bool inTweening = false;
  bool setTimeScale = false;
  bool useRange = false;
  bool useRectRange = false;
  float range = 1.0f;
  engine::Ref<engine::Transform> rangePoint;
  engine::Ref<engine::ui::Button> closeButton;
  std::vector<engine::Ref<engine::GameObject>> closeFlags;
  engine::Ref<engine::ui::Button> openButton;
  std::vector<engine::Ref<engine::GameObject>> openFlags;
  bool isOpen = false;
  bool isInitMapScale = true;
  bool isUpdate = true;
  float tempSizeScale = -1.0f;
  bool tempDragerState = false;

  static engine::Ref<MiniMap> single;
  // The play scene's career big map, reached from here without knowing it:
  // the play library sets these (open it; add or remove a point's image).
  static std::function<void()> openCareerMap;
  static std::function<void(MiniMapPoint*, bool add)> careerMapPoint;
  // Every live map, so that a point leaving is taken off each of them.
  static std::vector<engine::Ref<MiniMap>>& AllMaps();

  // --- state
  void OpenBigMap();
  virtual void CloseBigMap();
  void OnClose() { CloseBigMap(); }
  bool isInTweening() const { return inTweening; }
  bool IsInOpen() const { return isOpen; }
  void ToggleMapState(bool open);
  // --- zoom (a step of 0, or a zoom of the other state, is ignored)
  void ZoomBigMap(int step);
  void ZoomCloseMap(int step);
  // The settings-store keys of the two zoom levels.
  std::string OpenScaleKey() const;
  std::string CloseScaleKey() const;
  // --- points and blocks
  virtual void AddPoint(MiniMapPoint* point);
  void RemovePoint(MiniMapPoint* point);
  void AddMapKuai(MiniMapKuai* block);
  void RemoveMapKuai(MiniMapKuai* block);
  // Destroys every point's icon and empties the list (a map about to be
  // shown again, whose points register anew).
  void ClearPoints();
  virtual void FreashPoints();
  // --- groups
  engine::RectTransform* GetGroupItemParent(const std::string& name);
  engine::Transform* NavigationItemParent() { return GetGroupItemParent("NavigationItemGroup"); }
  engine::Transform* MissionItemParent() { return GetGroupItemParent("MissionItemGroup"); }
  // --- conversions
  glm::vec2 WorldToMapPosition(const glm::vec3& world) const { return WorldToMapPosition(world, scale); }
  glm::vec2 WorldToMapPosition(const glm::vec3& world, float s) const;
  static glm::vec3 WorldForwardToMapEulerAngle(const engine::Transform* t);
  // The rotation on the map that turns a marker's up axis along the world
  // direction (x right, z up on the map).
  glm::quat WorldForwardToMapUp(const glm::vec3& worldDirection) const;
  // Turns t to face the world direction, then keeps only the map turn.
  static void WorldForwardToMapUp(engine::Transform* t, const glm::vec3& worldDirection);

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void ZoomScale(int step);
  void ResizeContent(float s);
  void RefreshRange();
  void OpenOver();
  void CloseBigMapOver();
  void KillTweens();
  void PlaceBlock(MiniMapKuai* block);
  std::map<std::string, engine::Ref<engine::RectTransform>> groupParents_;
  std::vector<engine::Ref<MiniMapKuai>> blocks_;
  float blockScale_ = -1.0f;  // the scale the blocks were last placed at
  engine::Tween scaleTween_;
  bool woke_ = false;
};

class MiniMapPoint : public engine::Behaviour {
  KELVOR_TYPE(MiniMapPoint, engine::Behaviour)

 public:
  enum class MiniPointType : int { Player = 0, Other = 1, Npc = 2, Item = 3 };
  enum class PointRotationType : int { WorldItemForward = 0, AlwayKeepUp = 1 };

  MiniPointType type = MiniPointType::Other;
  PointRotationType pointRotationType = PointRotationType::WorldItemForward;
  engine::Ref<engine::ui::Sprite> pointSptite;
  engine::Ref<engine::ui::Image> inMiniMapUI;  // the icon on the current map
  engine::Ref<engine::ui::Image> inNewMap;     // the icon on the career big map
  engine::Color uiColor = engine::Color::white();
  bool alwaysShow = true;
  float width = 32.0f;
  float height = 32.0f;
  bool addToBigMap = true;

  void AddToAnotherMap(const engine::Notification& n);
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};

class MiniMapKuai : public engine::Behaviour {
  KELVOR_TYPE(MiniMapKuai, engine::Behaviour)

 public:
  float size = 130.0f;
  engine::Ref<engine::ui::Image> inMiniMapUI;
  engine::Color uiColor = engine::Color::white();
  engine::Ref<engine::ui::Sprite> mapSprite;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};

class MiniMapPointTrack : public engine::Behaviour {
  KELVOR_TYPE(MiniMapPointTrack, engine::Behaviour)

 public:
  std::string keyWord;
  MiniMapPoint::MiniPointType targetMapType = MiniMapPoint::MiniPointType::Other;
  bool alwayTrack = false;
  engine::Ref<MiniMap> sceneMiniMap;
  engine::Ref<MiniMapPoint> targetMiniMapPoint;
  engine::Ref<engine::RectTransform> currentTransform;
  glm::vec3 targetPosition{0.0f};

  void Track();
  void Start() override;
  void Update() override;
};
