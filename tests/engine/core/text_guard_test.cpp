// The one guard: what a callback throws is logged as "<where>: <what>" and
// the caller goes on (frame hooks use it too).
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/FrameHooks.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

TEST(Guard, LogsOneLineFormatAndGoesOn) {
  engine::LogCapture cap;
  engine::Guarded("Door.Open", nullptr, [] { throw std::runtime_error("stuck"); });
  engine::Guarded("Door.Close", nullptr, [] { throw 7; });
  engine::Guarded("Door.Lock", nullptr, [] {});
  EXPECT_EQ(cap.Messages(engine::LogType::Exception),
            (std::vector<std::string>{"Door.Open: stuck", "Door.Close: unknown exception"}));

  int after = 0;
  int a = engine::AddFrameHook(engine::FrameStage::AfterUpdate, [] { throw std::runtime_error("boom"); });
  int b = engine::AddFrameHook(engine::FrameStage::AfterUpdate, [&] { ++after; });
  engine::RunFrameHooks(engine::FrameStage::AfterUpdate);
  engine::RemoveFrameHook(a);
  engine::RemoveFrameHook(b);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(cap.Contains(engine::LogType::Exception, "FrameHook.AfterUpdate: boom"));
}
