/*
 * Backs the terrain tools: a viewer that lists what a terrain uses, a setter that maps world
 * points to heightmap cells, and a test for free places to put instances. In the setter, FreshUnit
 * computes the size of one cell, the conversions divide or multiply by it, and
 * CheckTerrainHeightValue uses them to put one height into a grid. FreshUnit therefore has to
 * succeed before any conversion, and again after the terrain's size or resolution changes. The
 * registration blocks at the end expose fields and some methods by name.
 */
#include "tools/dev/TerrainHelpers.h"

#include <algorithm>

#include "core/MorlanMethodLibrary.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

// ------------------------------------------------------------------ viewer
TerrainDataViewer::TerrainTree::TerrainTree(const engine::TreeInstance& tree, const engine::Terrain& terrain)
    : position(tree.position * terrain.terrainData.size),
      rotation(tree.rotation),
      widthScale(tree.widthScale),
      heightScale(tree.heightScale),
      index(tree.prototypeIndex) {
  // The tree's position was scaled by the terrain's size above, so 0.5 on a side of 1000 becomes
  // 500. An index outside the prototype list leaves prefab unset instead of reading past the end.
  const auto& protos = terrain.terrainData.treePrototypes;
  if (index >= 0 && index < static_cast<int>(protos.size())) prefab = protos[static_cast<size_t>(index)].prefab;
  // The label joins prefab name and index, as in "Oak --> 2"; without a prefab the part before the
  // arrow is empty.
  name = (prefab ? prefab->name() : std::string()) + " --> " + std::to_string(index);
}

void TerrainDataViewer::FreshData() {
  // Without a terrain the lists from the last refresh stay as they are.
  if (!targetTerrain) return;
  const engine::TerrainData& d = targetTerrain->terrainData;
  prefabs.clear();
  // Repeated prefabs are kept here, so that position i in prefabs still matches prototype index i
  // of the trees.
  for (auto& p : d.treePrototypes) prefabs.push_back(p.prefab);
  treeCount = static_cast<int>(d.treeInstances.size());
  terrainTextures.clear();
  for (auto& s : d.splatPrototypes) terrainTextures.push_back(s.texture);
  detailObject.clear();
  detailTexture.clear();
  // Unlike the tree prefabs, detail objects and textures are listed once each, in order of first
  // appearance, with unset ones left out. These positions therefore do not match the terrain's
  // detail prototype indices.
  for (auto& dp : d.detailPrototypes) {
    if (dp.prototype && std::find(detailObject.begin(), detailObject.end(), dp.prototype) == detailObject.end())
      detailObject.push_back(dp.prototype);
    if (!dp.prototypeTexture.empty() &&
        std::find(detailTexture.begin(), detailTexture.end(), dp.prototypeTexture) == detailTexture.end())
      detailTexture.push_back(dp.prototypeTexture);
  }
  // Collects the prototype indices that placed trees really use: instances with 2, 0, 2 give 0, 2
  // after the sort. A prototype without any tree does not appear.
  treeId.clear();
  for (auto& t : d.treeInstances)
    if (std::find(treeId.begin(), treeId.end(), t.prototypeIndex) == treeId.end()) treeId.push_back(t.prototypeIndex);
  std::sort(treeId.begin(), treeId.end());
}

// ----------------------------------------------------------- plane setter
bool TerrainPlaneSetter::FreshUnit() {
  if (!targetTerrain) {
    engine::Debug::LogError("TerrainPlaneSetter " + gameObject()->name() + ": no terrain", gameObject());
    return false;
  }
  const engine::TerrainData& d = targetTerrain->terrainData;
  // The data is validated before the division by its resolution. On failure the reason is logged
  // and targetUnit keeps its earlier value, so callers must look at the result.
  if (auto why = d.Validate()) {
    engine::Debug::LogError("TerrainPlaneSetter " + gameObject()->name() + ": terrain " +
                                targetTerrain->gameObject()->name() + " has " + *why,
                            gameObject());
    return false;
  }
  const float res = static_cast<float>(d.heightmapResolution);
  targetUnit = glm::vec3(d.size.x / res, d.size.y, d.size.z / res);
  return true;
}

glm::vec3 TerrainPlaneSetter::WorldToTerrainPostion(const glm::vec3& world) const {
  if (!targetTerrain) return glm::vec3(0.0f);
  const glm::vec3 local = targetTerrain->transform()->InverseTransformPoint(world);
  // A unit of zero, as before the first successful FreshUnit, gives 0 instead of a division by
  // zero.
  auto safe = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  // x and z become whole cell indices, while y stays a fraction of the terrain's height. With a
  // unit of (2, 600, 2), the local point (5, 150, 7) gives 2.5, 0.25, 3.5 and so (2, 0.25, 4),
  // because halves round to the even number.
  return {static_cast<float>(engine::RoundHalfEven(safe(local.x, targetUnit.x))), safe(local.y, targetUnit.y),
          static_cast<float>(engine::RoundHalfEven(safe(local.z, targetUnit.z)))};
}

glm::vec3 TerrainPlaneSetter::TerrainToWorldPosition(float x, float y, float z) const {
  const glm::vec3 local(x * targetUnit.x, y * targetUnit.y, z * targetUnit.z);
  // Without a terrain there is no transform to apply, so the scaled local point is returned.
  return targetTerrain ? targetTerrain->transform()->TransformPoint(local) : local;
}

glm::vec3 TerrainPlaneSetter::TerrainToWorldPosition(int x, int y) const {
  // The second index runs along the terrain's z axis, so it is passed as z, and the stored height
  // fills y.
  return TerrainToWorldPosition(static_cast<float>(x), GetTerrainHeight(x, y), static_cast<float>(y));
}

float TerrainPlaneSetter::GetTerrainHeight(const engine::TerrainData& data, int x, int y) { return data.GetHeight(x, y); }
float TerrainPlaneSetter::GetTerrainHeight(int x, int y) const {
  return targetTerrain ? GetTerrainHeight(targetTerrain->terrainData, x, y) : 0.0f;
}

bool TerrainPlaneSetter::IsAvailableHeight(const glm::vec3& p, TerrainSetterMode mode) const {
  // p is in terrain coordinates, as WorldToTerrainPostion returns it, not in world space. The
  // height is read here without a range check, so the caller must test the indices first.
  const float current = GetTerrainHeight(static_cast<int>(p.x), static_cast<int>(p.z));
  switch (mode) {
    case TerrainSetterMode::TargetHeight: return true;
    // The comparison is strict: a point at exactly the current height is refused in both one-way
    // modes.
    case TerrainSetterMode::OnlyIncreaseHeight: return current < p.y;
    case TerrainSetterMode::OnlyDecreaseHeigh: return p.y < current;
  }
  return false;
}

std::vector<std::vector<float>>& TerrainPlaneSetter::CheckTerrainHeightValue(std::vector<std::vector<float>>& grid,
                                                                             const glm::vec3& world,
                                                                             TerrainSetterMode mode) const {
  if (!targetTerrain) return grid;
  const glm::vec3 p = WorldToTerrainPostion(world);
  const int res = targetTerrain->terrainData.heightmapResolution;
  const int x = static_cast<int>(p.x), z = static_cast<int>(p.z);
  // The order matters: the short circuit keeps IsAvailableHeight from reading the terrain at an
  // index that was refused. The mode compares with the terrain's own height, not with the grid, so
  // when several points fall on one cell the last accepted one stays.
  if (!IsAvailableIndex(x, res) || !IsAvailableIndex(z, res) || !IsAvailableHeight(p, mode)) return grid;
  // Rows are z and columns are x. The grid may be smaller than the heightmap, or have rows of
  // different length; a cell it lacks is skipped.
  if (z < static_cast<int>(grid.size()) && x < static_cast<int>(grid[static_cast<size_t>(z)].size()))
    grid[static_cast<size_t>(z)][static_cast<size_t>(x)] = p.y;
  return grid;
}

float TerrainPlaneSetter::CheckFacePoint(float heightValue, float tempValue, TerrainColliderDetectFace face) {
  // Folds a new sample into the height kept so far: from 0.3 and 0.5, UpFace keeps 0.5 and
  // DownFace 0.3.
  return face == TerrainColliderDetectFace::UpFace ? std::max(heightValue, tempValue) : std::min(heightValue, tempValue);
}

bool TerrainPlaneSetter::IsAvailableCollider(const engine::RaycastHit& hit) const {
  // Accepts only hits on colliders below this object in the hierarchy, so other geometry in the
  // ray's way does not count.
  return hit.collider() && hit.collider()->transform()->IsChildOf(transform());
}

// -------------------------------------------------------- placement test
bool MatrixMakerFactory::ISPositionCanPutAInstance(const glm::vec3& position) const {
  // Tests a vertical line from 100 above the position to 100 below it. Anything hit on
  // targetLayerMask blocks the place, so a ground layer included in the mask would block the
  // positions above it.
  return !engine::Physics::Linecast(position + glm::vec3(0, 100, 0), position - glm::vec3(0, 100, 0), targetLayerMask);
}

bool MatrixMakerFactory::ISPositionCanPutAInstance(const glm::vec3& position, float d) const {
  // Tests the centre and four points at distance d along x and z, stopping at the first blocked
  // one. For d = 2 around (10, 0, 10) these lie at x 8 and 12 and at z 8 and 12; the diagonals are
  // not tested.
  for (const glm::vec3& off : {glm::vec3(0), glm::vec3(d, 0, 0), glm::vec3(-d, 0, 0), glm::vec3(0, 0, d), glm::vec3(0, 0, -d)})
    if (!ISPositionCanPutAInstance(position + off)) return false;
  return true;
}

void MatrixMakerFactory::DestoryInstance(engine::GameObject* instance) { MorlanMethod::DestroyObject(instance); }

// ----------------------------------------------------------- registration
KELVOR_REGISTER(TerrainDataViewer) {
  // detailObject and detailTexture are not registered here; FreshData fills them from the terrain.
  r.Field("targetTerrain", &TerrainDataViewer::targetTerrain)
      .Field("prefabs", &TerrainDataViewer::prefabs)
      .Field("terrainTextures", &TerrainDataViewer::terrainTextures)
      .Field("treeCount", &TerrainDataViewer::treeCount)
      .Field("treeId", &TerrainDataViewer::treeId)
      .Field("treeInstanceRoot", &TerrainDataViewer::treeInstanceRoot)
      .Field("createTreeId", &TerrainDataViewer::createTreeId);
  r.Method("Reset", &TerrainDataViewer::Reset).Method("FreshData", &TerrainDataViewer::FreshData);
}
KELVOR_REGISTER(TerrainHeightMap) {
  engine::RegisterEnum<TerrainHeightMap::ChanelMask>(
      "TerrainHeightMap.ChanelMask", {{"R", TerrainHeightMap::ChanelMask::R}, {"G", TerrainHeightMap::ChanelMask::G},
                                      {"B", TerrainHeightMap::ChanelMask::B}, {"A", TerrainHeightMap::ChanelMask::A}});
  r.Field("heightMapTexture", &TerrainHeightMap::heightMapTexture)
      .Field("targetMask", &TerrainHeightMap::targetMask)
      .Field("terrain", &TerrainHeightMap::terrain)
      .Field("cancelFlag", &TerrainHeightMap::cancelFlag);
  r.Method("Reset", &TerrainHeightMap::Reset);
}
KELVOR_REGISTER(TerrainPlaneSetter) {
  using S = TerrainPlaneSetter;
  // The strings are the names the values are registered under, spelling included, so changing one
  // changes the name it is known by.
  engine::RegisterEnum<S::TerrainSetterMode>("TerrainPlaneSetter.TerrainSetterMode",
                                             {{"TargetHeight", S::TerrainSetterMode::TargetHeight},
                                              {"OnlyIncreaseHeight", S::TerrainSetterMode::OnlyIncreaseHeight},
                                              {"OnlyDecreaseHeigh", S::TerrainSetterMode::OnlyDecreaseHeigh}});
  engine::RegisterEnum<S::TerrainColliderDetectFace>(
      "TerrainPlaneSetter.TerrainColliderDetectFace",
      {{"UpFace", S::TerrainColliderDetectFace::UpFace}, {"DownFace", S::TerrainColliderDetectFace::DownFace}});
  r.Field("targetTerrain", &S::targetTerrain)
      .Field("targetUnit", &S::targetUnit)
      .Field("interval", &S::interval)
      .Field("colliderArea", &S::colliderArea)
      .Field("detectHighOffset", &S::detectHighOffset)
      .Field("cancelFlag", &S::cancelFlag)
      .Field("setterMode", &S::setterMode)
      .Field("detectFace", &S::detectFace);
  r.Method("Reset", &S::Reset).Method("SetTerrainPlane", &S::SetTerrainPlane);
}
KELVOR_REGISTER(MatrixMakerFactory) {
  using M = MatrixMakerFactory;
  r.Field("arealimitStart", &M::arealimitStart)
      .Field("arealimitEnd", &M::arealimitEnd)
      .Field("minInterval", &M::minInterval)
      .Field("randomRange", &M::randomRange)
      .Field("colliderRadiu", &M::colliderRadiu)
      .Field("makerPrefab", &M::makerPrefab)
      .Field("positionAnchor", &M::positionAnchor)
      .Field("targetPosition", &M::targetPosition)
      .Field("targetLayerMask", &M::targetLayerMask)
      .Field("instanceList", &M::instanceList);
  r.Method("Reset", &M::Reset);
}
KELVOR_REGISTER(VUNOPaint) {
  r.Field("paintting", &VUNOPaint::paintting)
      .Field("issnap", &VUNOPaint::issnap)
      .Field("xsnap", &VUNOPaint::xsnap)
      .Field("zsnap", &VUNOPaint::zsnap)
      .Field("offset", &VUNOPaint::offset)
      .Field("paint", &VUNOPaint::paint)
      .Field("paintlay", &VUNOPaint::paintlay)
      .Field("paintview", &VUNOPaint::paintview)
      .Field("resetScale", &VUNOPaint::resetScale)
      .Field("resetRotation", &VUNOPaint::resetRotation)
      .Field("group", &VUNOPaint::group)
      .Field("groupitems", &VUNOPaint::groupitems);
}
KELVOR_REGISTER(VunoPaintItem) { r.Field("offset", &VunoPaintItem::offset).Field("pivotRang", &VunoPaintItem::pivotRang); }
// The type has nothing to expose, but its line in RegisterTypes.cpp goes with this block.
KELVOR_REGISTER(GizmoNameLabel) {}
