/*
 * Takes a picture of the screen or of given cameras, writes it to the album folder and maintains
 * the album's list. A capture locks the process, reads the frame on the calling thread and hands
 * the scaling, logo, encoding and writing to a worker; Update polls for its end, and FinishJob
 * fills the record and offers it to the pop-up. The lock is then given back by the pop-up's Hide,
 * or at once if no pop-up takes the record. The folder decides what the album holds: Show rebuilds
 * dataList from it at each opening.
 */
#include "services/album/MobileScreenshotManager.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <set>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Screen.h"
#include "services/ServicesTime.h"
#include "services/album/MobileScreenshotAutoShow.h"
#include "services/album/MobileScreenshotBrowerButton.h"
#include "services/album/MobileScreenshotScrollView.h"

namespace MobileScreenshot {

engine::Ref<MobileScreenshotManager> MobileScreenshotManager::_instance;
// Filled by the first GetScreenshotFolder call and then reused. A value set beforehand wins, and
// it must end with a separator because file names are appended to it directly.
std::string MobileScreenshotManager::targetSaveFolderPath;
const std::vector<std::string> MobileScreenshotManager::invalidCharList = {"\\", "/", ":", "*", "?",
                                                                           "\"", "|", "<", ">"};
// Can be replaced to supply the frame from elsewhere; a reader that gives nothing makes the
// capture end with an empty record.
std::function<std::optional<engine::Texture2D>()> MobileScreenshotManager::screenReader = [] {
  return engine::Graphics::ReadScreen();
};

namespace {
// Names handed out in this run: a capture's file does not exist until its
// worker is done, so a second capture in the same millisecond must not take
// the same name meanwhile.
std::set<std::string>& IssuedNames() {
  // There is no mutex around this set: names are added in StartJob and removed in FinishJob, the
  // worker does not touch it, and that must stay so.
  static std::set<std::string> names;
  return names;
}

// Only s is lowered, so tail must be lower case: ".png" matches "A.PNG", while ".PNG" as the tail
// matches nothing.
bool EndsWithIgnoreCase(const std::string& s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
  return true;
}

// The temporary files of an atomic write ("x.jpg.tmp<pid>-<n>") are not pictures.
bool IsTemporaryFile(const std::string& path) {
  // A "/" after the mark means that it belongs to a folder: "/a.tmp-1/x.jpg" still counts as a
  // picture.
  const size_t at = path.rfind(".tmp");
  return at != std::string::npos && path.find('-', at) != std::string::npos &&
         path.find('/', at) == std::string::npos;
}
}  // namespace

// ------------------------------------------------------------ the manager

MobileScreenshotManager* MobileScreenshotManager::Instance() {
  // Looks for the registered manager, then for one in the scene, then builds one from the
  // template. It can still give null, so callers have to test the result.
  if (_instance) return _instance.get();
  if (auto* found = engine::FindObjectOfType<MobileScreenshotManager>(true)) {
    _instance = found;
    found->Init();
    return found;
  }
  engine::GameObject* tmpl = engine::Resources::LoadTemplate("MobileScreenshotManager");
  engine::GameObject* go = tmpl ? engine::Instantiate(tmpl) : nullptr;
  MobileScreenshotManager* m = go ? go->GetComponent<MobileScreenshotManager>() : nullptr;
  if (!m) {
    engine::Debug::LogError("MobileScreenshotManager: the resource template \"MobileScreenshotManager\" is missing "
                            "or has no MobileScreenshotManager");
    if (go) engine::Object::Destroy(go);
    return nullptr;
  }
  go->name("MobileScreenshotManager");
  _instance = m;
  m->Init();
  return m;
}

void MobileScreenshotManager::Awake() {
  if (!_instance) _instance = this;
  Init();
}

void MobileScreenshotManager::Init() {
  // Init is reached from both Awake and Instance. Running it twice would hide an album or pop-up
  // that is already open and fit the target size a second time.
  if (initFlag) return;
  initFlag = true;
  if (scrollViewCanvas) scrollViewCanvas->gameObject()->SetActive(false);
  if (screenshotAutoShow) screenshotAutoShow->gameObject()->SetActive(false);
  screenshotTargetSize = TextureUtility::GetFitScreenshotSize(screenshotTargetSize);
}

void MobileScreenshotManager::OnDestroy() {
  // Waits for the worker, so the file and its record are complete before the manager goes. The
  // freeze below is then left only by a capture that had not reached its job.
  FinishPendingCapture();
  if (captureFrozen_) ServicesTime::UnFreezeTime(gameObject());
  if (_instance.get() == this) _instance.reset();
}

void MobileScreenshotManager::Update() {
  // valid() comes first because waiting on an empty future is undefined; the zero timeout keeps
  // the frame from blocking.
  if (job_.valid() && job_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) FinishJob();
}

void MobileScreenshotManager::FinishPendingCapture() {
  if (job_.valid()) FinishJob();
}

const engine::Texture2D* MobileScreenshotManager::Logo() {
  if (!addLogo || !screenshotLogo) return nullptr;
  if (!logoRead_) {
    // Set before the attempt, so an unreadable logo is tried and reported once and not at each
    // capture.
    logoRead_ = true;
    std::string why = "the sprite has no picture file";
    if (screenshotLogo->hasImage()) {
      if (auto bytes = engine::Files::ReadAllBytes(screenshotLogo->imageFile().string(), &why)) {
        engine::Texture2D t(1, 1, engine::TextureFormat::RGBA32);
        if (t.LoadImage(*bytes, engine::Texture2D::DefaultLimits(), &why)) logo_ = std::move(t);
      }
    }
    if (!logo_)
      engine::Debug::LogError("ScreenShot --> the logo \"" + screenshotLogo->path() +
                              "\" cannot be read (" + why + "): pictures are saved without it");
  }
  return logo_ ? &*logo_ : nullptr;
}

engine::Texture2D MobileScreenshotManager::DealScreenShot(const engine::Texture2D& source) {
  engine::Texture2D picture = limitScreenshotSize ? TextureUtility::ScaleTexture(source, screenshotTargetSize) : source;
  const engine::Texture2D* logo = Logo();
  if (logo && picture.width() > 0) picture = TextureUtility::CombineTexture(picture, logo, screenshotLogotAnchor, screenshotLogoAlpha);
  return picture;
}

// Each lock needs an UnlockScreenshotProcess on every way out, failures included; until then
// GetScreenshot turns requests away.
void MobileScreenshotManager::LockScreenshotProcess(engine::ui::Button* evt) {
  screenshotButton = evt;
  if (evt) evt->interactable(false);
  inProcess = true;
}

void MobileScreenshotManager::UnlockScreenshotProcess() {
  if (screenshotButton) screenshotButton->interactable(true);
  inProcess = false;
}

void MobileScreenshotManager::GetScreenshot(engine::ui::Button* evt, Callback callback) {
  // A request during a running capture is dropped, and its callback is not called.
  if (inProcess) return;
  LockScreenshotProcess(evt);
  getScreenshotCallbackAction = std::move(callback);
  if (screenshotAutoShow && screenshotAutoShow->enableAutoShow && screenshotAutoShow->setTimeScale) {
    // Frozen only when the pop-up would freeze too, so that the game does not move on between the
    // capture and the pop-up. captureFrozen_ records that this lock has to be dropped.
    ServicesTime::FreezeTime(gameObject());
    captureFrozen_ = true;
  }
  StartCoroutine(CaptureAfterFrame());
}

engine::Coroutine MobileScreenshotManager::CaptureAfterFrame() {
  // Reading earlier would give a frame that is not fully drawn.
  co_await engine::WaitForEndOfFrame();
  std::optional<engine::Texture2D> frame = screenReader ? screenReader() : std::nullopt;
  if (!frame || frame->width() <= 0 || frame->height() <= 0) {
    engine::Debug::LogError("ScreenShot --> the frame could not be read (nothing is drawn): no picture taken");
    auto empty = std::make_shared<ScreenshotData>();
    currnetScreenshotData = empty;
    // The empty record takes the usual way, so that the callback is still called and the lock and
    // the freeze are released.
    GetScreenshotResult(empty);
    co_return;
  }
  CaptureFrame(std::move(*frame));
}

void MobileScreenshotManager::StartJob(engine::Texture2D frame, ScreenshotDataPtr record, bool callCallback) {
  // The name is reserved here, before the worker starts, and the record carries its path while the
  // file does not exist yet.
  record->path = GetFullFileName(pictureFormat);
  jobRecord_ = std::move(record);
  jobCallsCallback_ = callCallback;
  // The worker gets copies of everything it reads: the settings may change
  // and the manager may go before it is done.
  struct Settings {
    bool limit;
    glm::vec2 size;
    std::optional<engine::Texture2D> logo;
    TextAnchor9 anchor;
    float alpha;
  } s{limitScreenshotSize, screenshotTargetSize, std::nullopt, screenshotLogotAnchor, screenshotLogoAlpha};
  // The logo is loaded and cached on this thread; the worker sees only the copy.
  if (const engine::Texture2D* logo = Logo()) s.logo = *logo;
  job_ = std::async(std::launch::async, [frame = std::move(frame), s = std::move(s), path = jobRecord_->path]() {
    const auto t0 = std::chrono::steady_clock::now();
    Job j;
    j.path = path;
    j.picture = s.limit ? TextureUtility::ScaleTexture(frame, s.size) : frame;
    if (s.logo && j.picture.width() > 0)
      j.picture = TextureUtility::CombineTexture(j.picture, &*s.logo, s.anchor, s.alpha);
    WritePicture(j.picture, path, &j.error);
    j.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return j;
  });
}

void MobileScreenshotManager::FinishJob() {
  // get() leaves job_ empty and the record is moved out, so a callback that starts another capture
  // finds both free.
  Job j = job_.get();
  lastWorkerMs_ = j.milliseconds;
  ScreenshotDataPtr record = std::move(jobRecord_);
  // From here the file on disk guards the name; after a failed write the name is free again.
  IssuedNames().erase(j.path);
  if (!j.error.empty()) {
    engine::Debug::LogError(j.error);
    record->path.clear();
  } else {
    engine::Debug::Log("Save Screenshot " + j.path);
    record->SetPicture(std::move(j.picture));
  }
  currnetScreenshotData = record;
  if (jobCallsCallback_) GetScreenshotResult(record);
  else CheckAutoShowScreenshotElement(record);
}

// Returns the record at once, still without its picture; FinishJob fills it later or clears its
// path on failure. Null means busy, no live camera or nothing rendered.
ScreenshotDataPtr MobileScreenshotManager::GetScreenshot(const std::vector<engine::Camera*>& cameras,
                                                          engine::ui::Button* evt) {
  if (inProcess) return nullptr;
  std::vector<engine::Camera*> live;
  for (engine::Camera* c : cameras)
    if (c) live.push_back(c);
  if (live.empty()) return nullptr;
  auto frame = RenderCameras(live, engine::Screen::width(), engine::Screen::height());
  if (!frame) {
    engine::Debug::LogError("ScreenShot --> the cameras could not be rendered (no window): no picture taken");
    return nullptr;
  }
  LockScreenshotProcess(evt);
  auto record = std::make_shared<ScreenshotData>();
  StartJob(std::move(*frame), record, false);
  return record;
}

ScreenshotDataPtr MobileScreenshotManager::GetScreenshot(engine::Camera* camera, engine::ui::Button* evt) {
  if (!camera) return nullptr;
  return GetScreenshot(std::vector<engine::Camera*>{camera}, evt);
}

std::optional<engine::Texture2D> MobileScreenshotManager::RenderCameras(const std::vector<engine::Camera*>& cameras,
                                                                        int width, int height) {
  if (!engine::Graphics::attached() || width <= 0 || height <= 0) return std::nullopt;
  auto target = std::make_unique<engine::RenderTexture>(width, height, 24);
  std::vector<engine::Ref<engine::RenderTexture>> before;
  for (engine::Camera* c : cameras) {
    before.push_back(c->targetTexture);
    c->targetTexture = target.get();
    c->Render();
  }
  auto picture = engine::Graphics::ReadRenderTexture(*target);
  // The cameras get their targets back before target is destroyed at the end of this function.
  for (size_t i = 0; i < cameras.size(); ++i) cameras[i]->targetTexture = before[i];
  return picture;
}

void MobileScreenshotManager::CheckAutoShowScreenshotElement(const ScreenshotDataPtr& data) {
  const bool taken = screenshotAutoShow && screenshotAutoShow->ShowWithCheck(data);
  if (!taken) UnlockScreenshotProcess();
  // The pop-up holds its own lock while it shows; the capture's goes now.
  if (captureFrozen_) {
    ServicesTime::UnFreezeTime(gameObject());
    captureFrozen_ = false;
  }
}

void MobileScreenshotManager::GetScreenshotResult(const ScreenshotDataPtr& data) {
  // The lock and the freeze are settled first, so a callback can start the next capture if no
  // pop-up took the record.
  CheckAutoShowScreenshotElement(data);
  if (getScreenshotCallbackAction) getScreenshotCallbackAction(data);
}

bool MobileScreenshotManager::CheckPreloadScreenshotFlag(const std::vector<MobileScreenshotElement*>& list,
                                                         const ScreenshotDataPtr& data) {
  for (MobileScreenshotElement* e : list)
    if (e && ScreenshotData::Equals(e->data.get(), data.get())) return true;
  return false;
}

// ------------------------------------------------------------ the album

void MobileScreenshotManager::Show(int index) {
  // Opening counts as seeing, so callers that need the count must read it before this call.
  MobileScreenshotBrowerButton::FreshElementCount(0);
  screenshotFilePathList = LoadScreenshotPaths();
  // The list follows the folder's set of paths (a count alone misses a
  // deletion and a capture between two openings): records are kept by path
  // so pictures already read stay, and new ones are read when shown.
  std::vector<ScreenshotDataPtr> next;
  next.reserve(screenshotFilePathList.size());
  for (const std::string& p : screenshotFilePathList) {
    auto it = std::find_if(dataList.begin(), dataList.end(), [&p](const ScreenshotDataPtr& d) { return d && d->path == p; });
    next.push_back(it != dataList.end() ? *it : std::make_shared<ScreenshotData>(p));
  }
  dataList = std::move(next);
  if (scrollViewCanvas) {
    scrollViewCanvas->gameObject()->SetActive(true);
    scrollViewCanvas->Load(dataList, index);
  }
}

void MobileScreenshotManager::Hide() {
  if (scrollViewCanvas) scrollViewCanvas->gameObject()->SetActive(false);
}

void MobileScreenshotManager::ClearAllScreenshots() {
  for (const std::string& p : LoadScreenshotPaths()) {
    std::string error;
    // The first failure ends the loop: the remaining files stay and appear again at the next
    // opening, though the badge goes to 0.
    if (!engine::Files::DeleteFile(p, &error)) {
      engine::Debug::LogError("Clear Screenshot Error : " + error);
      break;
    }
  }
  if (scrollViewCanvas && scrollViewCanvas->gameObject()->activeInHierarchy()) {
    dataList.clear();
    scrollViewCanvas->Load(dataList, -1);
  }
  MobileScreenshotBrowerButton::FreshElementCount(0);
}

bool MobileScreenshotManager::DeleteScreenshot(const ScreenshotDataPtr& data) {
  if (ScreenshotData::IsNullOrEmpty(data)) return false;
  std::string error;
  // The file goes first; if that fails the record stays, so the list does not lose a picture still
  // on disk.
  if (!engine::Files::DeleteFile(data->path, &error)) {
    engine::Debug::LogError("Delete Screenshot Error : " + error);
    return false;
  }
  std::erase_if(dataList, [&data](const ScreenshotDataPtr& d) { return ScreenshotData::Equals(d.get(), data.get()); });
  return true;
}

// ------------------------------------------------------------ files

std::string MobileScreenshotManager::FolderSeparatedStr(const std::string& path) {
  const std::string p = path.empty() ? engine::Files::persistentDataPath() : path;
  return p.find('/') != std::string::npos ? "/" : "\\";
}

std::string MobileScreenshotManager::RemoveInvlidFileNameChar(std::string filename) {
  for (const std::string& c : invalidCharList) {
    // The position is not advanced after an erase, since the next character has moved into its
    // place: "a//b" becomes "ab".
    for (size_t at = filename.find(c); at != std::string::npos; at = filename.find(c, at)) filename.erase(at, c.size());
  }
  return filename;
}

std::string MobileScreenshotManager::GetScreenshotFolder() {
  if (!targetSaveFolderPath.empty()) return targetSaveFolderPath;
  const std::string data = engine::Files::persistentDataPath();
  std::string folder = data;
  if (engine::Platform::platform() == engine::PlatformKind::Android) {
    const size_t at = folder.find("Android");
    // "/storage/emulated/0/Android/data/app/files" becomes
    // "/storage/emulated/0/Pictures/Screenshots"; a path without the word is kept as it is.
    if (at != std::string::npos) {
      const std::string sep = FolderSeparatedStr(folder);
      folder = folder.substr(0, at) + "Pictures" + sep + "Screenshots";
    }
  }
  const std::string sep = FolderSeparatedStr(folder);
  if (folder.empty() || folder.substr(folder.size() - 1) != sep) folder += sep;
  folder += RemoveInvlidFileNameChar(engine::Platform::productName()) + sep;
  std::string error;
  // Listing is tried as well as creating, because a folder can exist and still be unreadable. The
  // fallback is cached too, so the probe is not repeated.
  if (!engine::Files::CreateDirectory(folder, &error) || !engine::Files::GetFiles(folder, &error)) {
    engine::Debug::LogError("ScreenShot --> Save Folder:" + folder + " Access Denied! --> Use Self persistentDataPath Folder:" +
                            data + " (" + error + ")");
    folder = data + FolderSeparatedStr(data);
  }
  engine::Debug::Log("ScreenShot Folder: " + folder);
  targetSaveFolderPath = folder;
  return folder;
}

std::string MobileScreenshotManager::GetFullFileName(const std::string& formatStr) {
  // Only "" and "jpg" give .jpg; "jpeg" or "JPG" gives .png.
  const std::string ext = (formatStr.empty() || formatStr == "jpg") ? ".jpg" : ".png";
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  // Fixed widths, such as month 3 as 03 and 42 ms as 042, make the order of the names follow local
  // time, which the sort in LoadScreenshotPaths relies on.
  const std::string base = GetScreenshotFolder() +
                           engine::Format("{0:D4}{1:D2}{2:D2}{3:D2}{4:D2}{5:D2}{6:D3}", local.tm_year + 1900,
                                          local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                          local.tm_sec, ms);
  std::string path = base + ext;
  for (int n = 1; IssuedNames().count(path) || engine::Files::FileExists(path); ++n)
    path = base + "_" + std::to_string(n) + ext;  // "_" sorts after ".", so a later one lists first
  IssuedNames().insert(path);
  return path;
}

// Runs on the worker as well, so it touches no member and returns its error as text instead of
// logging it.
bool MobileScreenshotManager::WritePicture(const engine::Texture2D& tex, const std::string& path, std::string* error) {
  if (path.empty()) {
    if (error) *error = "invalid file path";
    return false;
  }
  if (tex.width() <= 0 || tex.height() <= 0) {
    if (error) *error = "Save Screenshot " + path + ": the picture is empty";
    return false;
  }
  // The extension picks the encoder, and whatever is not .png is written as JPG at quality 100.
  const bool png = EndsWithIgnoreCase(path, ".png");
  std::vector<std::uint8_t> bytes = png ? tex.EncodeToPNG() : tex.EncodeToJPG(100);
  if (bytes.empty()) {
    if (error) *error = "Save Screenshot " + path + ": the picture cannot be encoded";
    return false;
  }
  const std::string folder = engine::Files::DirectoryName(path);
  std::string why;
  if ((!folder.empty() && !engine::Files::CreateDirectory(folder, &why)) || !engine::Files::WriteAllBytes(path, bytes, &why)) {
    if (error) *error = "Save Screenshot " + path + " failed: " + why;
    return false;
  }
  return true;
}

ScreenshotDataPtr MobileScreenshotManager::TextureToFile(const engine::Texture2D& tex, const std::string& path) {
  // A failed write gives back this record with no path, not null.
  auto record = std::make_shared<ScreenshotData>();
  std::string error;
  if (!WritePicture(tex, path, &error)) {
    engine::Debug::LogError(error);
    return record;
  }
  engine::Debug::Log("Save Screenshot " + path);
  record->path = path;
  record->SetPicture(tex);
  return record;
}

std::vector<std::string> MobileScreenshotManager::LoadScreenshotPaths() {
  const std::string folder = GetScreenshotFolder();
  std::string error;
  engine::Files::CreateDirectory(folder, &error);
  auto files = engine::Files::GetFiles(folder, &error);
  if (!files) {
    engine::Debug::LogError("Search screenshots path error :" + error);
    return {};
  }
  std::vector<std::string> out;
  for (std::string& f : *files)
    if (!IsTemporaryFile(f)) out.push_back(std::move(f));
  // Names start with the time, so descending order puts the newest first; the index that
  // ShowScreenshotBrowserWithIndex computes rests on this.
  std::sort(out.begin(), out.end(), std::greater<>());
  return out;
}

glm::vec2 MobileScreenshotManager::GetFitScreenSize(glm::vec2 initSize) {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // A 1920 x 1080 screen with initSize.x at 1280 gives 1280 x 720; a screen no wider than that
  // keeps its own size. initSize.y is not read.
  if (w > initSize.x && w > 0) return {initSize.x, h * initSize.x / w};
  return {w, h};
}

// The folder is looked up again at the next use. The reserved names go as well, so no capture
// should be under way.
void MobileScreenshotManager::ResetStatics() {
  targetSaveFolderPath.clear();
  IssuedNames().clear();
  _instance.reset();
}

}  // namespace MobileScreenshot

KELVOR_REGISTER_AS(MobileScreenshot::MobileScreenshotManager, "MobileScreenshotManager") {
  using M = MobileScreenshot::MobileScreenshotManager;
  r.Field("screenshotAutoShow", &M::screenshotAutoShow)
      .Field("screenshotLogo", &M::screenshotLogo)
      .Field("screenshotLogoAlpha", &M::screenshotLogoAlpha)
      .Field("screenshotLogotAnchor", &M::screenshotLogotAnchor)
      .Field("addLogo", &M::addLogo)
      .Field("limitScreenshotSize", &M::limitScreenshotSize)
      .Field("screenshotTargetSize", &M::screenshotTargetSize)
      .Field("scrollViewCanvas", &M::scrollViewCanvas)
      .Field("pictureFormat", &M::pictureFormat);
  // "GetScreenshot" is bound to GetScreenshotFromButton, since the overloaded name alone does not
  // say which function is meant.
  r.Method("GetScreenshot", &M::GetScreenshotFromButton)
      .Method("ClearAllScreenshots", &M::ClearAllScreenshots)
      .Method("Hide", &M::Hide)
      .Method("Show", &M::Show);
}
