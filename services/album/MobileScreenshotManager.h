#pragma once
// The photo album's core: captures the screen (after the frame is drawn) or
// a set of cameras, scales the picture to the fitted target size, stamps the
// logo into a corner and writes it as a time-stamped JPEG or PNG into the
// album folder, then lists, loads and deletes the stored pictures. Scaling,
// stamping, encoding and writing run on a worker thread: the main thread
// only reads the frame back and picks the result up a later frame.
//
// The album folder is "<data folder>/<product name>/" (on Android the
// device's Pictures/Screenshots/<product name>/); when it cannot be made or
// listed the data folder itself. File names are the local time to the
// millisecond ("20261229081500123.jpg"), with "_1", "_2" ... added when a
// name is taken, so no capture replaces another; files are written to a
// temporary name and renamed, so a crash never leaves half a picture.
// The manager is made from the template "MobileScreenshotManager" and goes
// with its scene.
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/media/Texture2D.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "services/album/ScreenshotData.h"
#include "services/album/TextureUtility.h"

namespace engine {
class Camera;
}

namespace MobileScreenshot {

class MobileScreenshotAutoShow;
class MobileScreenshotScrollView;
class MobileScreenshotElement;

class MobileScreenshotManager : public engine::Behaviour {
  KELVOR_TYPE(MobileScreenshotManager, engine::Behaviour)

 public:
  using Callback = std::function<void(const ScreenshotDataPtr&)>;

  engine::Ref<MobileScreenshotAutoShow> screenshotAutoShow;
  // The logo (a sprite's picture file), read once; none: no logo.
  engine::Ref<engine::ui::Sprite> screenshotLogo;
  float screenshotLogoAlpha = 1.0f;
  TextAnchor9 screenshotLogotAnchor = TextAnchor9::LowerRight;
  bool addLogo = true;
  bool limitScreenshotSize = true;
  glm::vec2 screenshotTargetSize{1920.0f, 1080.0f};
  std::vector<std::string> screenshotFilePathList;
  std::vector<ScreenshotDataPtr> dataList;  // newest first
  engine::Ref<MobileScreenshotScrollView> scrollViewCanvas;
  ScreenshotDataPtr currnetScreenshotData = std::make_shared<ScreenshotData>();
  std::string pictureFormat = "jpg";
  bool inProcess = false;
  engine::Ref<engine::ui::Button> screenshotButton;
  bool initFlag = false;
  Callback getScreenshotCallbackAction;

  static engine::Ref<MobileScreenshotManager> _instance;
  static std::string targetSaveFolderPath;
  static const std::vector<std::string> invalidCharList;
  // Where a screen capture reads the drawn frame (the renderer's back buffer
  // by default; tests and tools put a picture of their own).
  static std::function<std::optional<engine::Texture2D>()> screenReader;

  static MobileScreenshotManager* Instance();
  void Init();
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Screen capture after this frame is drawn; ignored while one runs.
  void GetScreenshot(engine::ui::Button* evt, Callback callback);
  void GetScreenshotFromButton(engine::ui::Button* evt) { GetScreenshot(evt, nullptr); }
  // Camera captures: the record is returned at once (its path reserved); its
  // picture and file land when the worker is done. Null while a capture
  // runs, for a missing camera, or when nothing can be rendered.
  ScreenshotDataPtr GetScreenshot(const std::vector<engine::Camera*>& targetCameraList, engine::ui::Button* evt);
  ScreenshotDataPtr GetScreenshot(engine::Camera* targetCamera, engine::ui::Button* evt);
  // Renders the cameras into a picture of that size (nullopt when nothing
  // can be drawn: no window).
  static std::optional<engine::Texture2D> RenderCameras(const std::vector<engine::Camera*>& cameras, int width,
                                                        int height);
  // Scales and stamps a picture with this manager's settings.
  engine::Texture2D DealScreenShot(const engine::Texture2D& source);

  void Show(int index);
  void Hide();
  void ClearAllScreenshots();
  // Deletes one picture's file and drops it from the list (the pop-up's
  // discard); false (logged) when the file cannot be removed.
  bool DeleteScreenshot(const ScreenshotDataPtr& data);
  void LockScreenshotProcess(engine::ui::Button* evt);
  void UnlockScreenshotProcess();
  void CheckAutoShowScreenshotElement(const ScreenshotDataPtr& data);
  void GetScreenshotResult(const ScreenshotDataPtr& data);
  static bool CheckPreloadScreenshotFlag(const std::vector<MobileScreenshotElement*>& preloadList,
                                         const ScreenshotDataPtr& data);
  // Hands a frame read back after drawing to the worker (the screen capture
  // does this at the end of its frame); the result lands in a later frame.
  void CaptureFrame(engine::Texture2D frame) { StartJob(std::move(frame), std::make_shared<ScreenshotData>(), true); }
  // How long the worker took for the last capture (scale, stamp, encode, write).
  double lastWorkerMilliseconds() const { return lastWorkerMs_; }
  // A capture is being processed on the worker.
  bool busy() const { return job_.valid(); }
  bool jobReady() const { return job_.valid() && job_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  // Waits for the running capture's worker and picks its result up (tests,
  // tools and the scene change).
  void FinishPendingCapture();

  static std::string GetScreenshotFolder();
  static std::string GetFullFileName(const std::string& formatStr);
  // Encodes by the path's extension (".png" in any case: PNG, else JPEG at
  // quality 100) and writes atomically. The error text names the path.
  static bool WritePicture(const engine::Texture2D& tex, const std::string& path, std::string* error);
  static ScreenshotDataPtr TextureToFile(const engine::Texture2D& tex, const std::string& path);
  static std::vector<std::string> LoadScreenshotPaths();
  static std::string RemoveInvlidFileNameChar(std::string filename);
  static std::string FolderSeparatedStr(const std::string& path);
  static glm::vec2 GetFitScreenSize(glm::vec2 initSize);
  // Tests: forget the resolved folder and the names handed out.
  static void ResetStatics();

 private:
  struct Job {
    std::string path;
    engine::Texture2D picture;  // the processed picture
    std::string error;
    double milliseconds = 0.0;
  };
  void StartJob(engine::Texture2D frame, ScreenshotDataPtr record, bool callCallback);
  void FinishJob();
  engine::Coroutine CaptureAfterFrame();
  const engine::Texture2D* Logo();

  std::future<Job> job_;
  ScreenshotDataPtr jobRecord_;
  bool jobCallsCallback_ = false;
  bool captureFrozen_ = false;
  bool logoRead_ = false;
  double lastWorkerMs_ = 0.0;
  std::optional<engine::Texture2D> logo_;
};

}  // namespace MobileScreenshot
