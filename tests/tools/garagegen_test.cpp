// The garage's generated content: what the tool writes now is what is
// committed (run `make garage` after changing the tool or the first machines'
// templates), and what it writes is sound.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/media/Texture2D.h"
#include "support/TestSupport.h"
#include "tools/garagegen/GarageGen.h"

namespace {

const std::filesystem::path kAssets = KELVOR_ASSET_DIR;

TEST(GarageGen, RegeneratedContentMatchesTheCommittedFiles) {
  testsupport::TempDir dir;
  std::string error;
  ASSERT_TRUE(garagegen::Generate(kAssets, dir.path(), error)) << error;
  for (const auto& rel : garagegen::Outputs()) {
    SCOPED_TRACE(rel);
    ASSERT_TRUE(std::filesystem::exists(kAssets / rel)) << "not committed; run make garage";
    EXPECT_TRUE(testsupport::ReadFile(dir / rel) == testsupport::ReadFile(kAssets / rel))
        << "stale; run make garage";
  }
}

TEST(GarageGen, MachinesRiseInPriceAndStatsPerKind) {
  const auto& ms = garagegen::Machines();
  int trucks = 0, loaders = 0;
  const garagegen::Machine* last[2] = {nullptr, nullptr};
  for (const auto& m : ms) {
    const int k = m.key.find("loader") != std::string::npos ? 1 : 0;
    (k ? loaders : trucks)++;
    if (const auto* p = last[k]) {
      EXPECT_GT(m.price, p->price) << m.key;
      EXPECT_GT(m.speed, p->speed) << m.key;
      EXPECT_GT(m.handle, p->handle) << m.key;
      EXPECT_GT(m.tank, p->tank) << m.key;
    }
    // Every stat stays inside its garage bar at level 10.
    EXPECT_LE(m.speed + 10 * m.addspeed, 100.0f) << m.key;
    EXPECT_LE(m.handle + 10 * m.addhandle, 40.0f) << m.key;
    EXPECT_LE(m.tank + 10 * m.addTank, 25.0f) << m.key;
    last[k] = &m;
  }
  EXPECT_GE(trucks, 3);
  EXPECT_GE(loaders, 2);
}

TEST(GarageGen, TexturesArePicturesAndVinylsLeaveThePaintShowing) {
  testsupport::TempDir dir;
  std::string error;
  ASSERT_TRUE(garagegen::Generate(kAssets, dir.path(), error)) << error;
  auto load = [&](const std::string& rel) {
    const std::string bytes = testsupport::ReadFile(dir / rel);
    engine::Texture2D t;
    EXPECT_TRUE(t.LoadImage(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())))
        << rel;
    return t;
  };
  // The first vinyl is none at all; a striped one covers part of the body only.
  engine::Texture2D none = load("textures/CarTex/car1_Image1.png"), stripes = load("textures/CarTex/car1_Image2.png");
  int covered = 0;
  for (int y = 0; y < stripes.height(); y += 4)
    for (int x = 0; x < stripes.width(); x += 4) {
      EXPECT_EQ(none.GetPixel(x, y).a, 0.0f);
      covered += stripes.GetPixel(x, y).a > 0.5f;
    }
  const int samples = (stripes.width() / 4) * (stripes.height() / 4);
  EXPECT_GT(covered, samples / 10);
  EXPECT_LT(covered, samples / 2);
  // A paint is opaque and of its record's colour.
  engine::Texture2D red = load("textures/CarTex/car1_Paint2.png");
  const glm::vec4 c = red.GetPixel(red.width() / 2 + 3, red.height() / 2);
  EXPECT_EQ(c.a, 1.0f);
  EXPECT_GT(c.r, 0.6f);
  EXPECT_LT(c.g, 0.2f);
}

}  // namespace
