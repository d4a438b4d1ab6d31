/*
 * Forwards button presses to the one MobileScreenshotManager instance and repaints a clock each
 * frame. The capture methods differ in what they hand over: the button alone, one checked entry of
 * cameraList, or its filled entries gathered in a vector. The manager is looked up at each press,
 * and without one nothing is captured or cleared.
 */
#include "services/test/MobileScreenshotDemo.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "services/album/MobileScreenshotManager.h"

using MobileScreenshot::MobileScreenshotManager;

void MobileScreenshotDemo::Update() {
  if (timeText) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The seconds and the milliseconds come from the same now, so they belong together:
    // 1700000012345 ms since the epoch leaves 345.
    const int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d  %03d", local.tm_hour, local.tm_min, local.tm_sec, ms);
    timeText->text(buf);
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
}

void MobileScreenshotDemo::GetScreenshot() {
  if (auto* m = MobileScreenshotManager::Instance()) m->GetScreenshot(screenshotUIButton.get(), nullptr);
}

void MobileScreenshotDemo::GetScreenshotWithSingleCamera(int index) {
  // The index comes from the caller, so the range is tested before the slot is read. With two
  // cameras, both -1 and 2 end in the error log, as does an empty slot.
  if (index < 0 || index >= static_cast<int>(cameraList.size()) || !cameraList[index]) {
    engine::Debug::LogError("MobileScreenshotDemo: no camera at index " + std::to_string(index) + " of cameraList",
                            this);
    return;
  }
  if (auto* m = MobileScreenshotManager::Instance()) m->GetScreenshot(cameraList[index].get(), screenshotSingleCameraButton.get());
}

void MobileScreenshotDemo::GetScreenshotWithCameraList() {
  std::vector<engine::Camera*> cams;
  // Empty slots are dropped, so the manager gets no null camera; if no slot is filled it gets an
  // empty list.
  for (const auto& c : cameraList)
    if (c) cams.push_back(c.get());
  if (auto* m = MobileScreenshotManager::Instance()) m->GetScreenshot(cams, screenshotCameraListButton.get());
}

void MobileScreenshotDemo::ClearAllScreenshots() {
  if (auto* m = MobileScreenshotManager::Instance()) m->ClearAllScreenshots();
}

KELVOR_REGISTER(MobileScreenshotDemo) {
  using D = MobileScreenshotDemo;
  r.Field("screenshotSingleCameraButton", &D::screenshotSingleCameraButton)
      .Field("screenshotCameraListButton", &D::screenshotCameraListButton)
      .Field("screenshotUIButton", &D::screenshotUIButton)
      .Field("cameraList", &D::cameraList)
      .Field("timeText", &D::timeText)
      .Method("GetScreenshot", &D::GetScreenshot)
      .Method("GetScreenshotWithSingleCamera", &D::GetScreenshotWithSingleCamera)
      .Method("GetScreenshotWithCameraList", &D::GetScreenshotWithCameraList)
      .Method("ClearAllScreenshots", &D::ClearAllScreenshots);
}
