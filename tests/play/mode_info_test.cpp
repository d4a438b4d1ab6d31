// The mode state: first-start default, re-reading the store at every query.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "core/ModeInfo.h"
#include "support/TestSupport.h"

using engine::Prefs;

namespace {

// Checks that the game mode lives in the preference store and that the ModeInfo object reads it
// from there. The runtime gets a temporary data directory, so a test begins with no saved mode and
// its first GetSington call is a first start. The directory is a member, so it outlives the
// Shutdown in TearDown.
struct ModeInfoTest : ::testing::Test {
  testsupport::TempDir dir;
  void SetUp() override {
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.dataDir = dir.path();
    engine::Runtime::Init(std::move(o));
  }
  void TearDown() override { engine::Runtime::Shutdown(); }
};

TEST_F(ModeInfoTest, FirstStartIsLevelModeAndLaterStartsKeepTheMode) {
  ModeInfo* m = ModeInfo::GetSington();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->gameObject()->name(), "ModeInfoSington");
  EXPECT_EQ(ModeInfo::GetSington(), m);
  // Creating the object has already written both keys. The -1 default is a value neither key takes
  // here, so a missing key cannot pass.
  EXPECT_EQ(Prefs::GetInt("NowGameTypeIndex", -1), 2);
  EXPECT_EQ(Prefs::GetInt("FristTime_Set", -1), 1);
  EXPECT_TRUE(m->IsInLevelMode());
  EXPECT_EQ(m->nowModeType, ModeInfo::ModeType::Level);

  m->IsInFreeMode(true);
  m->GameStartSet();  // the title screen runs it again: not the first start any more
  EXPECT_TRUE(m->IsInFreeMode());
  EXPECT_EQ(Prefs::GetInt("NowGameTypeIndex", -1), 1);
}

TEST_F(ModeInfoTest, EveryQueryReadsTheStore) {
  ModeInfo* m = ModeInfo::GetSington();
  Prefs::DeleteKey("NowGameTypeIndex");
  EXPECT_TRUE(m->IsInCareerMode());
  EXPECT_EQ(m->NowModeInfo(), ModeInfo::ModeType::Career);

  // This write bypasses m, so a mode cached in the object would fail the next two checks.
  Prefs::SetInt("NowGameTypeIndex", 1);
  EXPECT_TRUE(m->IsInFreeMode());
  EXPECT_FALSE(m->IsInLevelMode());

  m->IsInFreeMode(false);  // writing false does nothing
  m->IsInLevelMode(false);
  EXPECT_EQ(Prefs::GetInt("NowGameTypeIndex", -1), 1);

  m->NowModeInfo(ModeInfo::ModeType::Level);
  EXPECT_EQ(m->nowModeType, ModeInfo::ModeType::Level);
  EXPECT_EQ(Prefs::GetInt("NowGameTypeIndex", -1), 2);
  m->IsInCareerMode(true);
  EXPECT_EQ(Prefs::GetInt("NowGameTypeIndex", -1), 0);
}

TEST_F(ModeInfoTest, BrokenSavedModeReadsAsCareerAndIsLogged) {
  ModeInfo* m = ModeInfo::GetSington();
  // The unary plus turns both lambdas into plain function pointers of one type, which the braced
  // list needs. The cases are an index outside 0 to 2 and a string where an int is read.
  for (auto set : {+[] { Prefs::SetInt("NowGameTypeIndex", 7); }, +[] { Prefs::SetString("NowGameTypeIndex", "x"); }}) {
    set();
    engine::LogCapture cap;
    EXPECT_EQ(m->NowModeInfo(), ModeInfo::ModeType::Career);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Corrupt preference file for NowGameTypeIndex"));
  }
}

}  // namespace
