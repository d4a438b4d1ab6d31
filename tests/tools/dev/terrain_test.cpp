// Terrain helpers: the data viewer, terrain coordinates and heights, the
// placement test, and unusable terrain data.
#include "DevTestRuntime.h"
#include "engine/physics/Collider.h"
#include "tools/dev/TerrainHelpers.h"

namespace {

// Checks the terrain helpers on a ground of 100 x 20 x 100 with 10 samples a side: listing its
// data, converting between world and sample coordinates, changing heights and looking for free
// places. Each test gets its own ground and alters the terrain data directly before asking a
// helper about it. The last test also turns play mode on and steps the runtime, because its
// placement check needs a collider in the scene.
struct TerrainTest : DevToolTest {
  engine::Terrain* terrain = nullptr;
  void SetUp() override {
    // An override replaces the base SetUp, so it has to be called by hand, and before Make is
    // used.
    DevToolTest::SetUp();
    terrain = Make("Ground")->AddComponent<engine::Terrain>();
    terrain->terrainData.size = {100, 20, 100};
    terrain->terrainData.Resize(10);
  }
};

TEST_F(TerrainTest, ViewerListsTreesTexturesAndDetails) {
  auto& d = terrain->terrainData;
  d.treePrototypes = {{Make("Pine")}, {Make("Oak")}};
  for (int i = 0; i < 500; ++i) d.treeInstances.push_back({{0.5f, 0, 0.25f}, 0.0f, 1.0f, 1.0f, 1});
  d.splatPrototypes = {{"terrain/grass"}, {"terrain/sand"}};
  auto* rock = Make("Rock");
  // An object alone, an object with a texture, and a texture alone. Rock and the flower texture
  // each occur twice, yet the viewer lists each once.
  d.detailPrototypes = {{rock, ""}, {rock, "terrain/flower"}, {engine::Ref<engine::GameObject>(), "terrain/flower"}};
  auto* viewer = terrain->gameObject()->AddComponent<TerrainDataViewer>();
  viewer->Reset();
  viewer->FreshData();
  EXPECT_EQ(viewer->treeCount, 500);
  // All 500 trees use prototype 1, so there is one distinct id, while prefabs still lists both
  // prototypes.
  EXPECT_EQ(viewer->treeId, std::vector<int>{1});
  EXPECT_EQ(viewer->prefabs.size(), 2u);
  EXPECT_EQ(viewer->terrainTextures, (std::vector<std::string>{"terrain/grass", "terrain/sand"}));
  EXPECT_EQ(viewer->detailObject.size(), 1u);
  EXPECT_EQ(viewer->detailTexture, std::vector<std::string>{"terrain/flower"});
  TerrainDataViewer::TerrainTree tree(d.treeInstances[0], *terrain);
  EXPECT_EQ(tree.name, "Oak --> 1");
  // Tree positions are fractions of the terrain size: 0.5 of 100 is 50 and 0.25 of 100 is 25.
  EXPECT_EQ(tree.position, glm::vec3(50, 0, 25));
}

TEST_F(TerrainTest, CoordinatesRoundHalvesToEvenAndGridChangesFollowTheMode) {
  auto* setter = Make("Flattener")->AddComponent<TerrainPlaneSetter>();
  setter->Reset();
  ASSERT_TRUE(setter->FreshUnit());
  // The unit is the size over the resolution, 100 / 10, across the ground, and the full height of
  // 20 in y.
  EXPECT_EQ(setter->targetUnit, glm::vec3(10, 20, 10));
  EXPECT_EQ(setter->WorldToTerrainPostion({25, 10, 35}), glm::vec3(2, 0.5f, 4));  // 2.5 -> 2, 3.5 -> 4
  EXPECT_EQ(setter->TerrainToWorldPosition(2.0f, 0.5f, 4.0f), glm::vec3(20, 10, 40));
  terrain->terrainData.SetHeight(3, 1, 0.4f);
  EXPECT_FLOAT_EQ(setter->GetTerrainHeight(3, 1), 0.4f);
  std::vector<std::vector<float>> grid(10, std::vector<float>(10, 0.0f));
  // World x 500 is column 50 of a grid with 10. It has to be ignored, not clamped to the edge
  // column.
  setter->CheckTerrainHeightValue(grid, {500, 6, 10}, TerrainPlaneSetter::TerrainSetterMode::TargetHeight);
  for (auto& row : grid) for (float h : row) EXPECT_EQ(h, 0.0f);  // outside the map
  setter->CheckTerrainHeightValue(grid, {30, 6, 10}, TerrainPlaneSetter::TerrainSetterMode::OnlyIncreaseHeight);
  // The grid is indexed by row first: x 30 and z 10 land in row 1, column 3. The height 6 / 20 =
  // 0.3 is compared with the terrain's sample, not with the 0 in the grid.
  EXPECT_EQ(grid[1][3], 0.0f);  // 0.3 is below the sample 0.4
  setter->CheckTerrainHeightValue(grid, {30, 10, 10}, TerrainPlaneSetter::TerrainSetterMode::OnlyIncreaseHeight);
  EXPECT_FLOAT_EQ(grid[1][3], 0.5f);
  EXPECT_EQ(TerrainPlaneSetter::CheckFacePoint(2, 3, TerrainPlaneSetter::TerrainColliderDetectFace::DownFace), 2);
  // The surface passes through the samples, spaced size / (resolution - 1).
  EXPECT_NEAR(terrain->SampleHeight({300.0f / 9.0f, 0, 100.0f / 9.0f}), 8.0f, 1e-4f);
}

TEST_F(TerrainTest, UnusableDataIsReportedByName) {
  // A width of 0 would give a unit of 0 to divide by, so the data has to be refused before any
  // conversion.
  terrain->terrainData.size = {0, 20, 100};
  auto* setter = Make("Flattener")->AddComponent<TerrainPlaneSetter>();
  setter->targetTerrain = terrain;
  engine::LogCapture log;
  EXPECT_FALSE(setter->FreshUnit());
  EXPECT_TRUE(log.Contains("terrain Ground has a size of 0 x 100"));
  EXPECT_FALSE(terrain->BuildMesh());
  EXPECT_TRUE(log.Contains("Terrain Ground: unusable data"));
  EXPECT_EQ(terrain->SampleHeight({1, 1, 1}), 0.0f);
}

TEST_F(TerrainTest, APlaceNextToABlockerIsRefused) {
  engine::Application::isPlaying(true);
  auto* wall = Make("Wall");
  wall->layer(9);
  wall->transform()->position({3, 0, 0});
  wall->AddComponent<engine::BoxCollider>()->size({1, 4, 1});
  // The steps come before the queries so that the running scene has taken in the wall.
  Steps(2);
  auto* factory = Make("Scatter")->AddComponent<MatrixMakerFactory>();
  factory->Reset();
  EXPECT_EQ(factory->gameObject()->name(), "MatrixMakerFactory");
  factory->targetLayerMask = 1u << 9;
  EXPECT_TRUE(factory->ISPositionCanPutAInstance({0, 0, 0}));
  // The wall spans x 2.5 to 3.5: the default distance misses it, while a distance of 3 puts a test
  // point at x 3.
  EXPECT_FALSE(factory->ISPositionCanPutAInstance({0, 0, 0}, 3.0f));  // the east point is under the wall
  // The mask has one bit per layer, so with bit 10 alone the wall on layer 9 no longer blocks.
  factory->targetLayerMask = 1u << 10;
  EXPECT_TRUE(factory->ISPositionCanPutAInstance({0, 0, 0}, 3.0f));
}

}  // namespace
