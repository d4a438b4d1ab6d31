// The station and landfill steps of the generated levels, in the city: the
// truck's unload zone lies on the station's lift, the loader's fill zone and
// its dump zone hold the loader inside the station's and the landfill's
// trigger zones (which hand the machines their site), and the loader starts
// outside the station.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "play/GarbageStation/GarbageStationManager.h"
#include "play/GarbageStation/LandFillManage.h"
#include "play/Level/LoaderSteps.h"
#include "play/Level/TruckSteps.h"
#include "play/LevelSteps.h"
#include "play/ParkArea.h"
#include "play/TrashcanCreator.h"

using engine::GameObject;
using engine::Runtime;

namespace {

// The loader's parking probe (Bus/loader1 "ParkCube"), half its size.
constexpr glm::vec2 kLoaderProbeHalf{1.1f, 2.0f};
constexpr glm::vec2 kTruckProbeHalf{1.2f, 3.0f};

// Whether a probe of half size `half` standing at `t` (facing its forward)
// lies inside the trigger box of `site`.
bool Inside(engine::Behaviour* site, engine::Transform* t, glm::vec2 half) {
  auto* box = site->GetComponent<engine::BoxCollider>();
  if (!box) return false;
  const glm::vec3 c = box->center(), s = box->size() * 0.5f;
  for (float x : {-half.x, half.x})
    for (float z : {-half.y, half.y}) {
      glm::vec3 p = site->transform()->InverseTransformPoint(t->TransformPoint({x, 0.5f, z}));
      if (std::abs(p.x - c.x) > s.x || std::abs(p.z - c.z) > s.z) return false;
    }
  return true;
}

TEST(LevelSitesTest, TheStationAndLandfillStepsOfEveryLevelStandInTheirSites) {
  engine::Debug::SetConsole(false);
  Runtime::Init({});
  engine::SceneManager::LoadScene("scene1", engine::LoadSceneMode::Additive);
  Runtime::Step();
  auto* station = engine::FindObjectOfType<GarbageStationManager>();
  auto* landfill = engine::FindObjectOfType<LandFillManage>();
  ASSERT_TRUE(station && landfill);
  int unloads = 0, fills = 0, dumps = 0;
  // Levels below 10 have no station work.
  for (int n = 10; n <= 40; ++n) {
    SCOPED_TRACE("Level " + std::to_string(n));
    engine::LogCapture quiet;
    GameObject* t = engine::Resources::LoadTemplate("Level/Level" + std::to_string(n));
    ASSERT_TRUE(t);
    GameObject* level = engine::Instantiate(t);
    auto* creator = level->GetComponent<TrashcanCreator>();
    creator->LevelInit();
    Runtime::Step();
    for (auto& m : creator->missionList) {
      if (auto* s = dynamic_cast<ClearGarbageNode*>(m.get())) {
        ++unloads;
        EXPECT_TRUE(Inside(station, s->parkArea->transform(), kTruckProbeHalf)) << m->gameObject()->name();
        glm::vec3 d = s->parkArea->transform()->position() - station->lift->transform()->position();
        EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 2.0f);
      } else if (auto* s = dynamic_cast<LoaderCollectGarbageNode*>(m.get())) {
        ++fills;
        EXPECT_TRUE(Inside(station, s->endPosition1->transform(), kLoaderProbeHalf));
      } else if (auto* s = dynamic_cast<LoaderClearGarbageNode*>(m.get())) {
        ++dumps;
        EXPECT_TRUE(Inside(landfill, s->endPosition1->transform(), kLoaderProbeHalf));
      } else if (auto* s = dynamic_cast<InitKelvorNode*>(m.get()); s && s->initCarType == CarType::Loader) {
        EXPECT_FALSE(Inside(station, s->transform(), kLoaderProbeHalf));
      }
    }
    engine::Object::Destroy(level);
    Runtime::Step();
  }
  EXPECT_GT(unloads, 0);
  EXPECT_GT(fills, 0);
  EXPECT_EQ(fills, dumps);
  Runtime::Shutdown();
}

}  // namespace
