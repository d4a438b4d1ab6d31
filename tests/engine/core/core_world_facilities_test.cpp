// Per-world facility state: made on first use, destroyed at the world's end
// (Shutdown or the next Init) after the world's objects, the last made first;
// Find never makes one; a state's frame hooks go with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/WorldFacilities.h"

namespace {

using engine::WorldFacilities;

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

struct Lower {
  ~Lower() { Log().push_back("~Lower"); }
};
struct Upper {
  Upper() { WorldFacilities::Get<Lower>(); }  // built on Lower: made after it, goes before it
  ~Upper() { Log().push_back("~Upper"); }
};
struct Hooked {
  int steps = 0;
  int hook = engine::AddFrameHook(engine::FrameStage::AfterUpdate, [this] { ++steps; });
  ~Hooked() { engine::RemoveFrameHook(hook); }
};

// Unregisters from a state at its end, as the UI lists' members do.
class Member : public engine::Behaviour {
 public:
  void OnDestroy() override {
    Log().push_back(WorldFacilities::Find<Lower>() ? "member gone, Lower alive" : "member gone, no Lower");
  }
};

class WorldFacilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
  }
  void TearDown() override { engine::Runtime::Shutdown(); }
};

TEST_F(WorldFacilitiesTest, StatesEndWithTheWorldAfterItsObjectsLastMadeFirst) {
  EXPECT_EQ(WorldFacilities::Find<Upper>(), nullptr);
  Upper& u = WorldFacilities::Get<Upper>();
  EXPECT_EQ(&WorldFacilities::Get<Upper>(), &u);
  EXPECT_NE(WorldFacilities::Find<Lower>(), nullptr);
  engine::GameObject::Create("Member")->AddComponent<Member>();
  engine::Runtime::Shutdown();
  EXPECT_EQ(Log(), (std::vector<std::string>{"member gone, Lower alive", "~Upper", "~Lower"}));
  EXPECT_EQ(WorldFacilities::Find<Upper>(), nullptr);
  EXPECT_EQ(WorldFacilities::count(), 0u);
}

TEST_F(WorldFacilitiesTest, ANewInitEndsTheOldWorldsStates) {
  WorldFacilities::Get<Lower>();
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  engine::Runtime::Init(std::move(o));
  EXPECT_EQ(Log(), std::vector<std::string>{"~Lower"});
  EXPECT_EQ(WorldFacilities::Find<Lower>(), nullptr);
}

TEST_F(WorldFacilitiesTest, AStatesFrameHookGoesWithIt) {
  Hooked& h = WorldFacilities::Get<Hooked>();
  engine::Runtime::RunFrames(3);
  EXPECT_EQ(h.steps, 3);
  EXPECT_TRUE(engine::HasFrameHooks(engine::FrameStage::AfterUpdate));
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  engine::Runtime::Init(std::move(o));
  engine::Runtime::RunFrames(2);  // would touch the destroyed state if its hook stayed
  EXPECT_FALSE(engine::HasFrameHooks(engine::FrameStage::AfterUpdate));
}

TEST_F(WorldFacilitiesTest, UsedOutsideAWorldKeptUntilTheNextInit) {
  engine::Runtime::Shutdown();
  WorldFacilities::Get<Lower>();
  EXPECT_NE(WorldFacilities::Find<Lower>(), nullptr);
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  engine::Runtime::Init(std::move(o));
  EXPECT_EQ(Log(), std::vector<std::string>{"~Lower"});
}

}  // namespace
