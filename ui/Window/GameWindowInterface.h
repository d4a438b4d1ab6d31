#pragma once
// The older full-screen windows: a component base for a window plus a static
// registry that maps a window id to a template under "Window/", makes each
// window on first use and keeps one current window at a time. Opening a
// window closes the current one first; a window remembers which window was
// current before it (one step, no stack).
//
// Where it is sounder than a plain reading of its rules: ui/README.md.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"

enum class GameWindow : int { None = 0, Shop = 1, Help = 2, LevelSelect = 3, DailyBonus = 4, Setting = 5 };

struct GameWindowInfo {
  std::string Name;      // the id's enumeration text
  std::string LoadPath;  // the template's name under "Window/"
  bool isDontDestory = true;
  GameWindowInfo() = default;
  GameWindowInfo(std::string name, std::string path, bool dontDestroy = true)
      : Name(std::move(name)), LoadPath(std::move(path)), isDontDestory(dontDestroy) {}
};

class GameWindowInterface : public engine::Behaviour {
  KELVOR_TYPE(GameWindowInterface, engine::Behaviour)

 public:
  using Callback = std::function<void()>;

  // ---- per window
  GameWindow windowType = GameWindow::None;
  GameWindow lastWindow = GameWindow::None;
  bool isInitLive = false;
  bool isActivate = false;
  Callback CloseEvent;
  Callback OpenEvent;
  bool isHide = false;

  // ---- the registry (lives for the whole run)
  static GameWindow LastWindow;
  static engine::WorldFlag isInit;
  static std::map<std::string, engine::Ref<GameWindowInterface>> Instance;
  static std::map<GameWindow, GameWindowInfo> WindowInfo;
  static std::vector<engine::Ref<GameWindowInterface>> allWindow;

  GameWindow nowWindow() const { return LastWindow; }
  static void ChangeLastWindow(GameWindow w) { LastWindow = w; }

  static GameWindowInterface* OpenWindow(GameWindow wind, bool bol, Callback closeEvent = nullptr,
                                         Callback openEvent = nullptr);
  static GameWindowInterface* CloseWindow(GameWindow wind, Callback openEvent = nullptr);
  static bool CloseLastWindow();
  static GameWindowInterface* GetWindow(GameWindow wind);
  static GameWindowInterface* GetSingle(const GameWindowInfo& info);
  static GameWindowInterface* CreateWindow(const GameWindowInfo& info);
  static void RegiseWindow(GameWindow info, GameWindowInterface* wind);
  static void CheckCloseWindow(GameWindowInterface* mainWindow);
  static void InitializeWindowData();

  // ---- the window's own opening and closing (subclasses call these first)
  virtual void OpenWindow();
  virtual void CloseWindow();
  // The close button's handler: the static close of this window's id.
  void Close();

  void Awake() override;

 private:
  // The registry row of the id; nullptr (logged) when there is none.
  static const GameWindowInfo* Row(GameWindow wind, const char* caller);
};
