#pragma once
// The game's shared message dialog: a tip with one OK button, a question
// with Yes and No, or the fixed "no video available" dialog. The dialog
// answers by calling an operation by name on the object that asked. One
// dialog at a time: opening one destroys the open one without an answer.
// Nothing is queued and the time scale is not touched.
//
// Each dialog answers at most once: a second press in the frame before the
// dialog's object goes sends nothing.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "services/SDKComponent.h"

class UITween;

class InfoWindowsCtrl : public SDKComponent {
  KELVOR_TYPE(InfoWindowsCtrl, SDKComponent)

 public:
  static engine::Ref<InfoWindowsCtrl> sington;

  // ---- set in the templates
  engine::Ref<engine::ui::Text> info;
  engine::Ref<engine::ui::Text> moneyInfo;
  engine::Ref<engine::Transform> body;
  engine::Ref<UITween> bgImage;
  engine::Ref<engine::GameObject> ok, yes, no, closeButton;
  bool isSingleButton = false;  // declared; nothing reads it

  // ---- set per dialog
  engine::Ref<engine::GameObject> messTarget;
  std::string messFunction;
  std::string noFunction;
  bool istip = false;
  std::string watchadFunction;
  std::string backcall;

  static constexpr const char* notenoughMoney = "Not enough golds!";
  static constexpr const char* checkinternet = "Please check your internet connection";
  static constexpr const char* notAdCheckinternet = "No Ad Available PLEASE CHECK YOUR INTERNET CONNECTION.";

  static void AddInfo(engine::GameObject* target, const std::string& info, const std::string& yesFunction, bool isTip,
                      const std::string& nofunction = "", const std::string& iteminfo = "");
  static void AddNoAd();
  static void AddWatchADInfo(engine::GameObject* target, const std::string& info, const std::string& itemtext,
                             const std::string& buyFunction, const std::string& watchadFunction,
                             const std::string& backcall);
  // The open dialog, or nullptr.
  static InfoWindowsCtrl* Current();

  // ---- buttons
  void OnYes();
  void OnNo();
  void Close();
  // Reveals the message text, then (PlayButton2) the answer buttons.
  void PlayButton();
  void PlayButton2();

 private:
  // Destroys the open dialog and makes a new one from the template; nullptr
  // (logged) when the template is missing.
  static InfoWindowsCtrl* Open(const char* templatePath, const char* caller, engine::GameObject* target);
  static void Place(InfoWindowsCtrl* d, engine::GameObject* layer);
  void Answer(const std::string& function);
  bool answered_ = false;
};

// Marks the popup layer of a scene, the object under which dialogs go.
class Fwindow : public engine::Behaviour {
  KELVOR_TYPE(Fwindow, engine::Behaviour)
};
