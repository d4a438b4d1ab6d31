#pragma once
// A runtime with its own asset folder (sound groups, playlists and clips
// written by the fixture) and its own settings folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Log.h"
#include "support/TestSupport.h"

namespace audiotest {

// A RIFF/WAVE file of `seconds` of 16-bit PCM at `rate` Hz: silence, or a
// sine of `toneHz` at half scale.
std::string Wav(double seconds, int rate = 44100, int channels = 1, double toneHz = 0);

struct AudioFixture : ::testing::Test {
  void SetUp() override;
  void TearDown() override;
  void Write(const std::string& rel, const std::string& text);
  void Start();  // Init the runtime (after the files are written)
  testsupport::TempDir assets;
  testsupport::TempDir data;
  engine::LogCapture cap;
};

}  // namespace audiotest
