// Test entry point: keeps the console quiet (tests read the log through
// LogCapture) unless KELVOR_TEST_LOG is set.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("KELVOR_TEST_LOG")) engine::Debug::SetConsole(false);
  return RUN_ALL_TESTS();
}
