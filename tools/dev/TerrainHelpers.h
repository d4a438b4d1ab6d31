/*
 * Declares engine behaviours that are mostly public settings. The terrain classes take their
 * terrain in Reset: the viewer from its own object, the height-map import and the plane setter
 * from the active terrain. The plane setter also declares the conversions between world and
 * terrain coordinates, with the height and face rules as separate methods that receive the mode or
 * face as an argument. The paint classes hold state and one small gizmo calculation.
 */
#pragma once
// Terrain and placement helpers: a viewer of a terrain's trees, ground
// textures and detail objects, the settings of a height-map import, the
// coordinate and height rules of the tool that flattens the terrain under an
// object, a placement test that checks a spot is free of blocking colliders,
// and the settings of a painting tool with its items' gizmo.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/terrain/Terrain.h"

class TerrainDataViewer : public engine::Behaviour {
  KELVOR_TYPE(TerrainDataViewer, engine::Behaviour)
 public:
  // The declared constructor takes away the default one, so a TerrainTree cannot be made without a
  // tree instance and its terrain, and a vector of them cannot be grown with resize(n).
  struct TerrainTree {
    std::string name;
    glm::vec3 position{0.0f};
    float rotation = 0.0f;
    engine::Ref<engine::GameObject> prefab;
    float widthScale = 1.0f, heightScale = 1.0f;
    int index = 0;
    TerrainTree(const engine::TreeInstance& tree, const engine::Terrain& terrain);
  };
  engine::Ref<engine::Terrain> targetTerrain;
  std::vector<engine::Ref<engine::GameObject>> prefabs;
  std::vector<std::string> terrainTextures;
  int treeCount = 0;
  std::vector<int> treeId;
  std::vector<engine::Ref<engine::GameObject>> detailObject;
  std::vector<std::string> detailTexture;
  engine::Ref<engine::Transform> treeInstanceRoot;
  std::vector<int> createTreeId;
  // Looks on this same object, so the component belongs beside the terrain it views.
  void Reset() { targetTerrain = GetComponent<engine::Terrain>(); }
  void FreshData();
};

class TerrainHeightMap : public engine::Behaviour {
  KELVOR_TYPE(TerrainHeightMap, engine::Behaviour)
 public:
  // The numbers follow the component order of an RGBA colour, so a mask cast to int can index a
  // glm::vec4: B is 2, the third component.
  enum class ChanelMask : int { R = 0, G = 1, B = 2, A = 3 };
  std::string heightMapTexture;
  ChanelMask targetMask = ChanelMask::R;
  engine::Ref<engine::Terrain> terrain;
  bool cancelFlag = false;
  void Reset() { terrain = engine::Terrain::activeTerrain(); }
};

class TerrainPlaneSetter : public engine::Behaviour {
  KELVOR_TYPE(TerrainPlaneSetter, engine::Behaviour)
 public:
  // IsAvailableHeight and CheckTerrainHeightValue take the mode as a parameter, so a caller can
  // ask about another mode than the one in setterMode.
  enum class TerrainSetterMode : int { TargetHeight = 0, OnlyIncreaseHeight = 1, OnlyDecreaseHeigh = 2 };
  enum class TerrainColliderDetectFace : int { UpFace = 0, DownFace = 1 };
  engine::Ref<engine::Terrain> targetTerrain;
  glm::vec3 targetUnit{1.0f, 1.0f, 0.0f};
  float interval = 0.25f;
  glm::vec3 colliderArea{1.0f};
  float detectHighOffset = 1000.0f;
  bool cancelFlag = false;
  TerrainSetterMode setterMode = TerrainSetterMode::TargetHeight;
  TerrainColliderDetectFace detectFace = TerrainColliderDetectFace::UpFace;

  void Reset() { targetTerrain = engine::Terrain::activeTerrain(); }
  // False (logged) without a terrain or with unusable data (zero size).
  bool FreshUnit();
  glm::vec3 WorldToTerrainPostion(const glm::vec3& world) const;
  glm::vec3 TerrainToWorldPosition(float x, float y, float z) const;
  glm::vec3 TerrainToWorldPosition(int x, int y) const;
  float GetTerrainHeight(int x, int y) const;
  // Static, so it needs no component and works on the data it is given; the member overload takes
  // no data argument.
  static float GetTerrainHeight(const engine::TerrainData& data, int x, int y);
  // Valid indices run from 0 to resolution - 1. With a resolution of 513, 512 passes while 513 and
  // -1 fail; a resolution of 0 refuses every index.
  static bool IsAvailableIndex(int value, int resolution) { return value >= 0 && value < resolution; }
  bool IsAvailableHeight(const glm::vec3& terrainPosition, TerrainSetterMode mode) const;
  // grid[z][x]: the height grid being built (normalised heights).
  std::vector<std::vector<float>>& CheckTerrainHeightValue(std::vector<std::vector<float>>& grid,
                                                            const glm::vec3& worldPosition, TerrainSetterMode mode) const;
  // Static, so it cannot see detectFace; the caller has to hand the face in.
  static float CheckFacePoint(float heightValue, float tempValue, TerrainColliderDetectFace face);
  bool IsAvailableCollider(const engine::RaycastHit& hit) const;
  void SetTerrainPlane() {}
};

class MatrixMakerFactory : public engine::Behaviour {
  KELVOR_TYPE(MatrixMakerFactory, engine::Behaviour)
 public:
  glm::vec2 arealimitStart{0.0f}, arealimitEnd{0.0f}, minInterval{0.0f};
  float randomRange = 0.0f;
  float colliderRadiu = 1.0f;
  engine::Ref<engine::GameObject> makerPrefab;
  engine::Ref<engine::Transform> positionAnchor;
  glm::vec3 targetPosition{0.0f};
  uint32_t targetLayerMask = 0;
  std::vector<engine::Ref<engine::GameObject>> instanceList;

  void Reset() { gameObject()->name("MatrixMakerFactory"); }
  bool ISPositionCanPutAInstance(const glm::vec3& position) const;
  bool ISPositionCanPutAInstance(const glm::vec3& position, float triggerDistance) const;
  void DestoryInstance(engine::GameObject* instance);
};

// No method of its own acts on these fields; whatever paints has to read and update them from
// outside.
class VUNOPaint : public engine::Behaviour {
  KELVOR_TYPE(VUNOPaint, engine::Behaviour)
 public:
  bool paintting = false, issnap = false;
  float xsnap = 1.0f, zsnap = 1.0f;
  glm::vec3 offset{0.0f};
  engine::Ref<engine::GameObject> paint;
  int paintlay = 0;
  engine::Ref<engine::Component> addSound, changeSound;
  engine::Ref<engine::GameObject> paintview;
  glm::vec3 resetScale{0.0f};
  // glm::quat takes w first, so this is the identity rotation.
  glm::quat resetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Ref<engine::GameObject> group;
  std::vector<engine::Ref<engine::GameObject>> groupitems;
};

class VunoPaintItem : public engine::Behaviour {
  KELVOR_TYPE(VunoPaintItem, engine::Behaviour)
 public:
  // Added to the position as it stands, so the item's rotation and scale do not turn or stretch
  // it.
  glm::vec3 offset{0.0f};
  // Starts at the same value as kGizmoRadius but is separate from it; changing one leaves the
  // other alone.
  float pivotRang = 0.1f;
  // The gizmo: a red sphere of radius 0.1 at the item's position plus offset.
  glm::vec3 GizmoCenter() const { return transform()->position() + offset; }
  static constexpr float kGizmoRadius = 0.1f;
};

// Has no fields or methods, so its presence on an object is all it tells.
class GizmoNameLabel : public engine::Behaviour {
  KELVOR_TYPE(GizmoNameLabel, engine::Behaviour)
};
