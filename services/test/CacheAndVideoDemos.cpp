/*
 * Drives two test screens over the promotion services: one shows the application's folders and
 * copies listed bundled files into the cache folder, the other lists videos in a folder and plays
 * the one picked. The copy runs as a coroutine that waits for each file across frames, with a flag
 * keeping a second copy from starting. On the video screen a scan fills the file list and labels
 * the buttons by position, so a click turns the button's index back into a file name, joins it to
 * the folder and loads it. Both screens take the cache folder from the current PromotionServices
 * and stamp their messages with the seconds since startup.
 */
#include "services/test/CacheAndVideoDemos.h"

#include <algorithm>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "services/PromotionServices.h"

namespace {
std::string Seconds() { return engine::ToString(engine::Time::realtimeSinceStartup()); }

// Loads the active scene again by its name; without an active scene nothing happens.
void ReloadActiveScene() {
  if (auto* s = engine::SceneManager::GetActiveScene()) engine::SceneManager::LoadScene(s->name());
}
void QuitGame() {
  engine::Debug::Log("ExitGame.QuitGame");
  engine::Application::Quit();
}
}  // namespace

// ------------------------------------------------------------ folders and the promotion cache

void LogApplicationPath::Update() {
  // The format's {0} receives the seconds since startup, refreshed on each update.
  if (timeText) timeText->text(engine::Format(timeFormat, Seconds()));
}

// Lines are appended to the text on screen, which keeps growing until ShowFolders clears it.
// Without a text component the line goes to the error log, so it is not lost.
void LogApplicationPath::Log(const std::string& text) {
  const std::string line = text + " ->Time  " + Seconds();
  if (!infoText) {
    engine::Debug::LogError(line);
    return;
  }
  infoText->text(infoText->text() + "\n" + line);
}

void LogApplicationPath::ShowFolders() {
  // Cleared first because Log appends: the folder list then replaces the earlier messages.
  if (infoText) infoText->text("");
  Log("CachesDir:             \n  " + PromotionServices::Current().CachesDir() + "\ndataPath:           \n  " +
      engine::Files::dataPath() + "\ntemporaryCachePath: \n  " + engine::Files::temporaryCachePath() +
      "\npersistentDataPath: \n  " + engine::Files::persistentDataPath() + "\nstreamingAssetsPath:\n  " +
      engine::Files::streamingAssetsPath());
}

// The system opener takes store and https links only, so a folder is refused
// there with its own warning.
void LogApplicationPath::OpenCacheFolder() { engine::Platform::OpenURL(PromotionServices::Current().CachesDir()); }

void LogApplicationPath::CacheItems() {
  if (copying_) return;  // one copy at a time
  StartCoroutine(CopySequence());
}

void LogApplicationPath::Reload() { ReloadActiveScene(); }
void LogApplicationPath::Quit() { QuitGame(); }

// Returns the path the service reports for the written file; the copy below takes an empty one as
// a failed write.
std::string LogApplicationPath::SaveFileToCachesDir(const std::string& name, std::span<const std::uint8_t> bytes) {
  return PromotionServices::Current().SaveFileToCachesDir(name, bytes, false);
}

engine::Coroutine LogApplicationPath::CopySequence() {
  // Raised here and lowered only on the last line, so an early exit added in between would have to
  // lower it too, or CacheItems would refuse every later copy.
  copying_ = true;
  // A copy of the list, because the coroutine gives up control between items: a change to
  // ItemPaths in the meantime neither disturbs the loop nor alters the closing count.
  const std::vector<std::string> items = ItemPaths;
  Log("Start ToCache Item Count:" + std::to_string(items.size()));
  const std::string streaming = engine::Files::streamingAssetsPath();
  for (const std::string& name : items) {
    Log("WriteItemToCache:  " + name);
    const std::string url = "file://" + streaming + "/" + name;
    Log("WriteItemToCache:  " + url);
    // Held in the coroutine's own frame, so the request outlives the waits below and the plain
    // pointer to it stays valid until this item is finished.
    auto www = std::make_shared<engine::WebRequest>(engine::WebRequest::Get(url));
    www->SendWebRequest();
    engine::WebRequest* w = www.get();
    while (!w->isDone()) co_await engine::WaitForEndOfFrame();
    // An empty error text counts as success. A failed item is logged and the loop goes on to the
    // next one.
    if (w->error().empty()) {
      const std::string caches = PromotionServices::Current().CachesDir();
      // When the cache path contains the streaming path, the item is not written back into the
      // folder it came from. The empty check is needed because find reports an empty string at
      // position 0, which would make every cache folder match and skip every write.
      if (!streaming.empty() && caches.find(streaming) != std::string::npos) {
        Log("Ignore Same streamingAssetsPath:");
      } else {
        const std::string path = SaveFileToCachesDir(name, w->data());
        if (path.empty()) Log("Write ToCache File Error:the file \"" + name + "\" could not be written");
        else Log("Write ToCache File :" + path);
      }
    } else {
      Log(w->error());
    }
    // Gives up at least one frame per item, even when the request was done at once, so a long list
    // is spread over frames.
    co_await engine::WaitForEndOfFrame();
  }
  Log("End ToCache Item Count:" + std::to_string(items.size()));
  co_await engine::WaitForEndOfFrame();
  copying_ = false;
}

// ------------------------------------------------------------ the promotion video player

void MedaiPlayerTestDemo::Start() {
  // The listeners below capture this reference instead of the bare pointer and test it before use,
  // so a callback does nothing once it reads null.
  engine::Ref<MedaiPlayerTestDemo> self(this);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    engine::ui::Button* b = buttons[i].get();
    // An empty slot is skipped but keeps its index, since button i stands for file i of the list.
    if (!b) continue;
    if (auto* label = b->GetComponentInChildren<engine::ui::Text>()) label->text(std::to_string(i));
    engine::Ref<engine::ui::Button> button(b);
    b->onClick.AddListener([self, button] {
      if (self) self->OnPlayVideoButtonClick(button.get());
    });
  }
  // Runs before the input fields are filled, because it sets videoFolder to the cache folder and
  // clears the streaming flag, replacing whatever values those fields held. It also replaces the
  // numbers just put on the buttons with file names.
  ScanVideoFile(PromotionServices::Current().CachesDir(), false);
  if (scrMedia)
    scrMedia->loopPointReached = [](engine::VideoPlayer& p) {
      // Uses only the player handed to it and captures nothing of this object, so it does not
      // depend on the demo's lifetime.
      engine::Debug::LogError(engine::Format("Play End: ({0}) -> {1}", p.url, Seconds()));
    };
  if (folderInputField) {
    folderInputField->text(videoFolder);
    // Ending an edit only stores the folder; no listing starts from here.
    folderInputField->onEndEdit.AddListener([self](std::string text) {
      if (self) self->videoFolder = std::move(text);
    });
  }
  if (videoFileInputField) {
    videoFileInputField->text(currentVideoName);
    // Stores the name for the next LoadVideo; nothing is loaded yet.
    videoFileInputField->onEndEdit.AddListener([self](std::string text) {
      if (self) self->currentVideoName = std::move(text);
    });
  }
  if (videoSoundMute) {
    // Set without notifying, so bringing the toggle in line with the player does not count as a
    // user change. Without a player it starts off.
    videoSoundMute->SetIsOnWithoutNotify(scrMedia && scrMedia->mute);
    videoSoundMute->onValueChanged.AddListener([self](bool flag) {
      if (self) self->OnMute(flag);
    });
  }
}

void MedaiPlayerTestDemo::Update() {
  if (stateInfoText) stateInfoText->text(StateText());
  // Rewritten on each update, so other text put into this field lasts only until the next one. A
  // missing player reads as not muted.
  if (infoText) infoText->text(" -> mute :" + engine::ToString(scrMedia && scrMedia->mute));
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) QuitGame();
}

std::string MedaiPlayerTestDemo::StateText() {
  engine::VideoPlayer* v = scrMedia.get();
  if (!v) return " ->State :-> no video component";
  // The player may have no texture yet, in which case the size is written as null. Paused is
  // worked out, not asked: prepared, not playing and past frame 0. A prepared clip still at frame
  // 0 therefore reads as not paused.
  engine::ImageTexture* t = v->texture();
  const std::string texture = t ? std::to_string(t->pixels().width()) + "." + std::to_string(t->pixels().height()) : " null";
  // The decoder does not know a clip's frame count before its end: "?".
  return " ->loop " + engine::ToString(v->isLooping) + " ->Szie :(" + std::to_string(v->width()) + " , " +
         std::to_string(v->height()) + ")" + " -> texture size " + texture + " ->Speed :" +
         engine::ToString(currentSpeed) + " ->Duration :(" + std::to_string(v->frame()) + " / ?)" +
         " \n->State :-> isPlaying " + engine::ToString(v->isPlaying()) + "-> isPaused " +
         engine::ToString(v->isPrepared() && !v->isPlaying() && v->frame() > 0) + "-> isPrepared " +
         engine::ToString(v->isPrepared());
}

void MedaiPlayerTestDemo::OnMute(bool flag) {
  engine::Debug::LogError("ChangeMuteState" + engine::ToString(flag) + " -> " + Seconds());
  // The flag goes straight to the player; without one the call only logs, and the text below shows
  // false whatever was asked.
  if (scrMedia) scrMedia->mute = flag;
  else engine::Debug::LogError("SetMute: missing videoCtrl object");
  if (infoText) infoText->text(" -> mute :" + engine::ToString(scrMedia && scrMedia->mute));
}

void MedaiPlayerTestDemo::ScanStreamFolder() { ScanVideoFile(engine::Files::streamingAssetsPath(), true); }
void MedaiPlayerTestDemo::ScanCacheFolder() { ScanVideoFile(PromotionServices::Current().CachesDir(), false); }

void MedaiPlayerTestDemo::ScanStreamAssetFiles() {
  // Fills only the stored list that Scan prefers for the streaming folder. The buttons and the
  // current file list stay as they are until the next scan of that folder.
  streamAssetVideoFiles = ListVideoFiles(engine::Files::streamingAssetsPath(), videoFormats);
}

void MedaiPlayerTestDemo::ScanVideoFile(const std::string& folder, bool isStreamFolder) {
  engine::Debug::Log(engine::Format("ScanVideoFile. isStreemFolder {0}, Path:({1})", isStreamFolder, folder));
  // The flag and the folder must be set before Scan, which reads both. The input field is updated
  // afterwards to show the folder in use.
  isStreamAssetFileFolder = isStreamFolder;
  videoFolder = folder;
  Scan();
  if (folderInputField) folderInputField->text(videoFolder);
}

void MedaiPlayerTestDemo::Scan() {
  // A stored streaming list saves reading the directory. If it is empty, as before
  // ScanStreamAssetFiles has found anything, the folder itself is listed.
  if (isStreamAssetFileFolder && !streamAssetVideoFiles.empty()) {
    engine::Debug::Log(
        engine::Format("ScanVideoFile. use streamAssetVideoFiles , count:({0})", streamAssetVideoFiles.size()));
    videoFiles = streamAssetVideoFiles;
  } else {
    videoFiles = ListVideoFiles(videoFolder, videoFormats);
    engine::Debug::LogError("ScanVideoFile: " + std::to_string(videoFiles.size()) + " in Folder" + videoFolder +
                            "->" + Seconds());
  }
  // Buttons and files are paired by index. With 5 buttons and 3 files, buttons 3 and 4 read
  // "Null"; with more files than buttons, the surplus files get no button.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i])
      if (auto* label = buttons[i]->GetComponentInChildren<engine::ui::Text>())
        label->text(i < videoFiles.size() ? videoFiles[i] : std::string("Null"));
}

std::vector<std::string> MedaiPlayerTestDemo::ListVideoFiles(std::string folder,
                                                             const std::vector<std::string>& formats) {
  // An empty, absent or unreadable folder gives an empty list, with no error reported from here.
  std::vector<std::string> out;
  // One closing slash is dropped from the local copy, so /videos/ and /videos are treated alike. A
  // bare / becomes empty and gives no files.
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  if (folder.empty() || !engine::Files::DirectoryExists(folder)) return out;
  auto entries = engine::Files::ListDirectory(folder);
  if (!entries) return out;
  for (const auto& e : *entries) {
    if (e.isDirectory) continue;
    const std::string& name = e.name;
    // The last dot counts: clip.v2.MP4 has the extension mp4. Names without a dot are skipped.
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) continue;
    const std::string ext = engine::ToLowerAscii(name.substr(dot + 1));
    // Only the file's extension is lowered, so entries in the formats list must be lower case and
    // carry no dot to match.
    if (std::find(formats.begin(), formats.end(), ext) != formats.end()) out.push_back(name);
  }
  // Sorting makes the pairing with buttons independent of the order in which the directory is
  // read. It compares characters, not numbers, so clip10.mp4 comes before clip2.mp4.
  std::sort(out.begin(), out.end());
  return out;
}

void MedaiPlayerTestDemo::OnPlayVideoButtonClick(engine::ui::Button* button) {
  // The index is looked up at click time from the button's place in the list; a button not in it
  // gives -1.
  const auto it = std::find_if(buttons.begin(), buttons.end(), [button](auto& b) { return b.get() == button; });
  const int index = it == buttons.end() ? -1 : static_cast<int>(it - buttons.begin());
  // Turns away both an unknown button and one labelled "Null", whose index lies past the end of
  // the file list; such a click is only logged.
  if (index >= 0 && index < static_cast<int>(videoFiles.size())) {
    const std::string& file = videoFiles[static_cast<std::size_t>(index)];
    std::string folder = videoFolder;
    if (!folder.empty() && folder.back() == '/') folder.pop_back();  // as the listing reads it
    const std::string path = folder + "/" + file;
    engine::Debug::Log(engine::Format("OnPlayVideoButtonClick. Index:({0}/{1}): ({2}): TempError:({3})", index,
                                      videoFiles.size(), file, path));
    LoadVideoByName(path);
  } else {
    engine::Debug::Log(engine::Format("OnPlayVideoButtonClick. error button Index:({0}/{1}): ", index,
                                      videoFiles.size()));
  }
}

void MedaiPlayerTestDemo::LoadVideoByName(std::string name) {
  // The name is stored and shown before loading, because LoadVideo takes no argument and reads
  // currentVideoName. That also lets LoadVideo be called alone for a name typed into the field.
  currentVideoName = std::move(name);
  if (videoFileInputField) videoFileInputField->text(currentVideoName);
  LoadVideo();
}

void MedaiPlayerTestDemo::LoadVideo() {
  engine::Debug::Log("LoadVideo:" + currentVideoName + " -> " + Seconds());
  const std::string temporary = engine::Files::temporaryCachePath();
  // Affects the log only, not the path that is loaded. The empty check matters because every
  // string starts with an empty one.
  if (!isStreamAssetFileFolder && !temporary.empty() && currentVideoName.starts_with(temporary))
    engine::Debug::Log("is temporaryCachePath :" + engine::ToString(isStreamAssetFileFolder));
  if (!PromotionServices::Current().SetVideoFilePath(videoPlayer.get(), currentVideoName))
    engine::Debug::LogError("MedaiPlayerTestDemo: no promotion video player to play \"" + currentVideoName + "\"");
  // The chosen speed is set on the player again after each load, including one that was refused,
  // so it carries over from clip to clip.
  ApplySpeed();
}

// Does the same as Stop. currentVideoName is kept, so LoadVideo can load the clip again.
void MedaiPlayerTestDemo::UnloadVideo() { Stop(); }
void MedaiPlayerTestDemo::Stop() {
  if (scrMedia) scrMedia->Stop();
}
void MedaiPlayerTestDemo::Pause() {
  if (scrMedia) scrMedia->Pause();
}
void MedaiPlayerTestDemo::Play() {
  engine::VideoPlayer* v = scrMedia.get();
  if (!v) return;
  // The same test for paused that the state text uses. A paused player goes through Stop before
  // Play, while one that is playing or still at frame 0 gets Play directly.
  const bool paused = v->isPrepared() && !v->isPlaying() && v->frame() > 0;
  if (paused) v->Stop();
  v->Play();
}
void MedaiPlayerTestDemo::Loop() {
  if (scrMedia) scrMedia->isLooping = !scrMedia->isLooping;
}

// Steps through the list and wraps round: with 0.5, 1 and 2, a current 1 gives 2, and 2 gives 0.5.
// A speed not in the list, such as 1.5, starts again at the first entry, and an empty list leaves
// the speed alone.
float MedaiPlayerTestDemo::NextSpeedOf(float current, const std::vector<float>& list) {
  if (list.empty()) return current;
  // Exact comparison of floats works here because a speed taken from the list is stored unchanged.
  const auto it = std::find(list.begin(), list.end(), current);
  if (it == list.end() || it + 1 == list.end()) return list.front();
  return *(it + 1);
}

void MedaiPlayerTestDemo::NextSpeed() {
  currentSpeed = NextSpeedOf(currentSpeed, speedList);
  ApplySpeed();
}
void MedaiPlayerTestDemo::NormalSpeed() {
  // Set whether or not the list contains 1; if it does not, the next NextSpeed goes to the first
  // entry.
  currentSpeed = 1.0f;
  ApplySpeed();
}
void MedaiPlayerTestDemo::ApplySpeed() {
  // Without a player the speed is still remembered in currentSpeed and is applied by a later call
  // that finds one.
  if (scrMedia) scrMedia->playbackSpeed = currentSpeed;
}

// Each member is registered under a string that is separate from its C++ name, so renaming the
// member does not change the string. The copying_ flag is left out, being state of a running copy.
KELVOR_REGISTER(LogApplicationPath) {
  r.Field("timeFormat", &LogApplicationPath::timeFormat)
      .Field("timeText", &LogApplicationPath::timeText)
      .Field("infoText", &LogApplicationPath::infoText)
      .Field("ItemPaths", &LogApplicationPath::ItemPaths);
  r.Method("ShowFolders", &LogApplicationPath::ShowFolders)
      .Method("OpenCacheFolder", &LogApplicationPath::OpenCacheFolder)
      .Method("CacheItems", &LogApplicationPath::CacheItems)
      .Method("Reload", &LogApplicationPath::Reload)
      .Method("Quit", &LogApplicationPath::Quit);
}

KELVOR_REGISTER(MedaiPlayerTestDemo) {
  // The two file lists are not registered, since the scans build them at run time.
  r.Field("folderInputField", &MedaiPlayerTestDemo::folderInputField)
      .Field("videoFormats", &MedaiPlayerTestDemo::videoFormats)
      .Field("videoFolder", &MedaiPlayerTestDemo::videoFolder)
      .Field("isStreamAssetFileFolder", &MedaiPlayerTestDemo::isStreamAssetFileFolder)
      .Field("buttonTemplate", &MedaiPlayerTestDemo::buttonTemplate)
      .Field("buttons", &MedaiPlayerTestDemo::buttons)
      .Field("infoText", &MedaiPlayerTestDemo::infoText)
      .Field("videoSoundMute", &MedaiPlayerTestDemo::videoSoundMute)
      .Field("currentSpeed", &MedaiPlayerTestDemo::currentSpeed)
      .Field("speedList", &MedaiPlayerTestDemo::speedList)
      .Field("videoFileInputField", &MedaiPlayerTestDemo::videoFileInputField)
      .Field("currentVideoName", &MedaiPlayerTestDemo::currentVideoName)
      .Field("videoPlayer", &MedaiPlayerTestDemo::videoPlayer)
      .Field("scrMedia", &MedaiPlayerTestDemo::scrMedia)
      .Field("stateInfoText", &MedaiPlayerTestDemo::stateInfoText);
  // OnPlayVideoButtonClick is not among these methods because Start attaches it to the buttons in
  // code.
  r.Method("OnMute", &MedaiPlayerTestDemo::OnMute)
      .Method("ScanStreamFolder", &MedaiPlayerTestDemo::ScanStreamFolder)
      .Method("ScanCacheFolder", &MedaiPlayerTestDemo::ScanCacheFolder)
      .Method("ScanStreamAssetFiles", &MedaiPlayerTestDemo::ScanStreamAssetFiles)
      .Method("LoadVideo", &MedaiPlayerTestDemo::LoadVideo)
      .Method("LoadVideoByName", &MedaiPlayerTestDemo::LoadVideoByName)
      .Method("UnloadVideo", &MedaiPlayerTestDemo::UnloadVideo)
      .Method("Stop", &MedaiPlayerTestDemo::Stop)
      .Method("Pause", &MedaiPlayerTestDemo::Pause)
      .Method("Play", &MedaiPlayerTestDemo::Play)
      .Method("Loop", &MedaiPlayerTestDemo::Loop)
      .Method("NextSpeed", &MedaiPlayerTestDemo::NextSpeed)
      .Method("NormalSpeed", &MedaiPlayerTestDemo::NormalSpeed);
}
