/*
 * Resolves a window id to a registry row, then to a live instance, and runs the stored callbacks
 * while showing or hiding it. The static OpenWindow and CloseWindow keep LastWindow in step, while
 * the members of the same names change one window's own state and visibility. Instances come from
 * a template or register themselves in Awake, and both routes use the same text key. Callbacks run
 * synchronously inside the switch, so the order of assignments around them matters.
 */
#include "ui/Window/GameWindowInterface.h"

#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"

using engine::Debug;
using engine::Ref;

GameWindow GameWindowInterface::LastWindow = GameWindow::None;
engine::WorldFlag GameWindowInterface::isInit{false};
std::map<std::string, Ref<GameWindowInterface>> GameWindowInterface::Instance;
std::map<GameWindow, GameWindowInfo> GameWindowInterface::WindowInfo;
std::vector<Ref<GameWindowInterface>> GameWindowInterface::allWindow;

namespace {
std::string Text(GameWindow w) { return engine::EnumName(w); }
}  // namespace

void GameWindowInterface::InitializeWindowData() {
  WindowInfo.clear();
  // The false keeps CreateWindow from calling DontDestroyOnLoad. Help has no row, so the static
  // calls log an error and return null for it.
  WindowInfo[GameWindow::Shop] = GameWindowInfo("Shop", "ShopWindow", false);
  WindowInfo[GameWindow::DailyBonus] = GameWindowInfo("DailyBonus", "DailyBonusWindow", false);
  WindowInfo[GameWindow::LevelSelect] = GameWindowInfo("LevelSelect", "LevelWindow", false);
  WindowInfo[GameWindow::Setting] = GameWindowInfo("Setting", "SettingWindow", false);
  isInit = true;
}

// The pointer refers into WindowInfo and stays valid until InitializeWindowData clears the map.
const GameWindowInfo* GameWindowInterface::Row(GameWindow wind, const char* caller) {
  if (!isInit) InitializeWindowData();
  auto it = WindowInfo.find(wind);
  if (it != WindowInfo.end()) return &it->second;
  Debug::LogError(std::string("GameWindowInterface.") + caller + ": the window " + Text(wind) +
                  " has no registry row; no window is made");
  return nullptr;
}

GameWindowInterface* GameWindowInterface::OpenWindow(GameWindow wind, bool bol, Callback closeEvent,
                                                     Callback openEvent) {
  const GameWindowInfo* row = Row(wind, "OpenWindow");
  if (!row) return nullptr;
  // With Shop open, a request for Setting first runs Shop's CloseEvent and hides it. Asking for
  // the current window again skips this.
  if (wind != LastWindow) CloseLastWindow();
  GameWindowInterface* w = GetSingle(*row);
  if (!w) return nullptr;
  // The current window opened again keeps the window it had replaced.
  if (wind != LastWindow) w->lastWindow = LastWindow;
  // Both events are stored before the window is shown, because the member OpenWindow fires
  // OpenEvent at once. If the window is already open, they replace the old pair without OpenEvent
  // running; with bol true the call acts as a toggle and the new CloseEvent fires.
  w->OpenEvent = std::move(openEvent);
  w->CloseEvent = std::move(closeEvent);
  LastWindow = wind;
  if (!w->isActivate)
    w->OpenWindow();
  else if (bol)
    CloseWindow(wind, nullptr);
  return w;
}

GameWindowInterface* GameWindowInterface::CloseWindow(GameWindow wind, Callback openEvent) {
  const GameWindowInfo* row = Row(wind, "CloseWindow");
  if (!row) return nullptr;
  GameWindowInterface* w = GetSingle(*row);
  if (!w || !w->isActivate) return w;
  // The current window moves back before the member CloseWindow runs, so a CloseEvent handler
  // already sees the updated LastWindow.
  LastWindow = w->lastWindow;
  w->lastWindow = GameWindow::None;
  // Only stored here, not called; the static OpenWindow overwrites it on the next opening.
  w->OpenEvent = std::move(openEvent);
  w->CloseWindow();
  return w;
}

bool GameWindowInterface::CloseLastWindow() {
  Debug::Log("关闭最后窗口" + Text(LastWindow));
  if (LastWindow == GameWindow::None) return false;
  CloseWindow(LastWindow, nullptr);
  return true;
}

GameWindowInterface* GameWindowInterface::GetWindow(GameWindow wind) {
  const GameWindowInfo* row = Row(wind, "GetWindow");
  return row ? GetSingle(*row) : nullptr;
}

GameWindowInterface* GameWindowInterface::GetSingle(const GameWindowInfo& info) {
  if (!isInit) InitializeWindowData();
  auto it = Instance.find(info.Name);
  // An object already marked for destruction counts as gone, so a fresh window replaces it.
  if (it != Instance.end() && it->second && !it->second->gameObject()->destroyRequested()) return it->second.get();
  return CreateWindow(info);
}

GameWindowInterface* GameWindowInterface::CreateWindow(const GameWindowInfo& info) {
  Instance.erase(info.Name);
  engine::RemoveDead(allWindow);
  // LevelSelect, for example, loads "Window/LevelWindow" but is stored under "LevelSelect".
  const std::string path = "Window/" + info.LoadPath;
  engine::GameObject* tmpl = engine::Resources::LoadTemplate(path);
  engine::GameObject* go = tmpl ? engine::Instantiate(tmpl) : nullptr;
  GameWindowInterface* w = go ? go->GetComponent<GameWindowInterface>() : nullptr;
  if (!w) {
    Debug::LogError("GameWindowInterface.CreateWindow: the window " + info.Name + ": the template \"" + path +
                    (tmpl ? "\" has no GameWindowInterface at its root" : "\" cannot be loaded"));
    // Without the component the clone is of no use, so it is removed rather than left in the
    // scene.
    if (go) engine::Object::Destroy(go);
    return nullptr;
  }
  if (info.isDontDestory) engine::Object::DontDestroyOnLoad(go);
  // A new window starts hidden with isActivate false, so the static OpenWindow takes its opening
  // branch.
  w->CloseWindow();
  Instance[info.Name] = w;
  allWindow.emplace_back(w);
  return w;
}

void GameWindowInterface::RegiseWindow(GameWindow info, GameWindowInterface* wind) {
  if (!wind) return;
  // The enumeration text equals the row's Name, so GetSingle finds this window instead of loading
  // a template. A later registration under the same key replaces the entry.
  const std::string key = Text(info);
  auto it = Instance.find(key);
  if (it != Instance.end() && !it->second) Instance.erase(it);
  engine::RemoveDead(allWindow);
  Instance[key] = wind;
  allWindow.emplace_back(wind);
  Debug::Log("注册:" + key);
}

void GameWindowInterface::CheckCloseWindow(GameWindowInterface* mainWindow) {
  // Iterates over a copy, since a CloseEvent may open a window and so change allWindow. A null
  // mainWindow closes every active window listed; LastWindow is not touched by this loop.
  auto all = allWindow;
  for (auto& r : all)
    if (GameWindowInterface* w = r.get(); w && w != mainWindow && w->isActivate) w->CloseWindow();
}

void GameWindowInterface::OpenWindow() {
  isActivate = true;
  // isHide selects the method: deactivate the object, or scale it to zero while it stays active.
  // CloseWindow must see the same value to undo what was done here.
  if (isHide)
    gameObject()->SetActive(true);
  else
    transform()->localScale(glm::vec3(1.0f));
  if (OpenEvent) OpenEvent();
}

void GameWindowInterface::CloseWindow() {
  const bool wasOpen = isActivate;
  // The handler runs while the window is still shown and isActivate is still true. A window that
  // was not open fires nothing.
  if (wasOpen && CloseEvent) CloseEvent();
  isActivate = false;
  if (isHide)
    gameObject()->SetActive(false);
  else
    transform()->localScale(glm::vec3(0.0f));
}

void GameWindowInterface::Close() { CloseWindow(windowType, nullptr); }

void GameWindowInterface::Awake() {
  if (isInitLive) RegiseWindow(windowType, this);
}

namespace {
[[maybe_unused]] const bool kEnum = [] {
  // These names must match the Name strings in InitializeWindowData, as both serve as keys of
  // Instance.
  engine::RegisterEnum<GameWindow>("GameWindow", {{"None", GameWindow::None},
                                                  {"Shop", GameWindow::Shop},
                                                  {"Help", GameWindow::Help},
                                                  {"LevelSelect", GameWindow::LevelSelect},
                                                  {"DailyBonus", GameWindow::DailyBonus},
                                                  {"Setting", GameWindow::Setting}});
  return true;
}();
}  // namespace

KELVOR_REGISTER(GameWindowInterface) {
  using T = GameWindowInterface;
  // OpenWindow and CloseWindow are overloaded, so lambdas pick the member versions, which bypass
  // LastWindow.
  r.Field("windowType", &T::windowType)
      .Field("lastWindow", &T::lastWindow)
      .Field("isInitLive", &T::isInitLive)
      .Field("isActivate", &T::isActivate)
      .Field("isHide", &T::isHide)
      .Method("Close", &T::Close)
      .MethodFn("OpenWindow", [](T& t, const engine::MethodArg*) { return t.OpenWindow(), true; }, false)
      .MethodFn("CloseWindow", [](T& t, const engine::MethodArg*) { return t.CloseWindow(), true; }, false);
}
