#pragma once
// Two development scenes of the promotion side of the services layer: the
// application's folders with a copy of streaming-asset files into the
// promotion cache (LogApplicationPath), and a video list played through the
// promotion video player with speed, loop, mute and state display
// (MedaiPlayerTestDemo). The promotion library sits above this layer: both
// reach its cache and player through PromotionServices.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/runtime/Coroutine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/video/VideoPlayer.h"

class LogApplicationPath : public engine::Behaviour {
  KELVOR_TYPE(LogApplicationPath, engine::Behaviour)

 public:
  std::string timeFormat = "{0}";
  engine::Ref<engine::ui::Text> timeText;
  engine::Ref<engine::ui::InputField> infoText;  // the log
  std::vector<std::string> ItemPaths;            // file names in the streaming assets

  void Update() override;
  void ShowFolders();
  void OpenCacheFolder();
  void CacheItems();
  void Reload();
  void Quit();
  std::string SaveFileToCachesDir(const std::string& name, std::span<const std::uint8_t> bytes);
  // A log line: the text, " ->Time  " and the seconds since start, on a new
  // line of infoText (the error log without it).
  void Log(const std::string& text);
  bool copying() const { return copying_; }

 private:
  engine::Coroutine CopySequence();
  bool copying_ = false;
};

class MedaiPlayerTestDemo : public engine::Behaviour {
  KELVOR_TYPE(MedaiPlayerTestDemo, engine::Behaviour)

 public:
  engine::Ref<engine::ui::InputField> folderInputField;
  std::vector<std::string> videoFormats{"mp4"};
  std::string videoFolder = "/storage/emulated/0/DCIM/Camera/Video";
  bool isStreamAssetFileFolder = false;
  engine::Ref<engine::ui::Button> buttonTemplate;
  std::vector<engine::Ref<engine::ui::Button>> buttons;
  std::vector<std::string> videoFiles;
  std::vector<std::string> streamAssetVideoFiles;
  engine::Ref<engine::ui::Text> infoText;  // the mute line
  engine::Ref<engine::ui::Toggle> videoSoundMute;
  float currentSpeed = 1.0f;
  std::vector<float> speedList{0.5f, 1.0f, 2.0f, 4.0f};
  engine::Ref<engine::ui::InputField> videoFileInputField;
  std::string currentVideoName = "trailer.mp4";
  engine::Ref<engine::Behaviour> videoPlayer;  // the promotion video player
  engine::Ref<engine::VideoPlayer> scrMedia;
  engine::Ref<engine::ui::Text> stateInfoText;

  void Start() override;
  void Update() override;
  void OnMute(bool flag);
  void ScanStreamFolder();
  void ScanCacheFolder();
  // Fills streamAssetVideoFiles from the streaming-assets folder.
  void ScanStreamAssetFiles();
  void ScanVideoFile(const std::string& folder, bool isStreamFolder);
  void OnPlayVideoButtonClick(engine::ui::Button* button);
  void LoadVideoByName(std::string name);
  void LoadVideo();
  void UnloadVideo();
  void Stop();
  void Pause();
  void Play();
  void Loop();
  void NextSpeed();
  void NormalSpeed();

  // The entry after current in the list (the first when current is not in
  // it), wrapping at the end.
  static float NextSpeedOf(float current, const std::vector<float>& list);
  // The files of a folder whose extension (lower case) is one of formats,
  // relative to the folder, in name order.
  static std::vector<std::string> ListVideoFiles(std::string folder, const std::vector<std::string>& formats);
  std::string StateText();

 private:
  void Scan();
  void ApplySpeed();
};
