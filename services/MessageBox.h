#pragma once
// A modal box: a message with one, two or three buttons whose presses call
// the caller's callbacks, and a second panel for rating the game. Made from
// the resource template "MessageBox"; it stays until CloseMessageBox.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class MessageBox : public engine::Behaviour {
  KELVOR_TYPE(MessageBox, engine::Behaviour)

 public:
  using Action = std::function<void()>;

  engine::Ref<engine::ui::Button> okButton;
  engine::Ref<engine::ui::Text> okButtonText;
  Action okAction;
  engine::Ref<engine::ui::Button> yesButton;
  engine::Ref<engine::ui::Text> yesButtonText;
  Action yesAction;
  engine::Ref<engine::ui::Button> noButton;
  engine::Ref<engine::ui::Text> noButtonText;
  Action noAction;
  engine::Ref<engine::ui::Button> cancelButton;
  Action cancelAction;
  engine::Ref<engine::ui::Text> messageText;
  engine::Ref<engine::ui::Text> rateText;
  engine::Ref<engine::GameObject> messageBoxRoot;
  engine::Ref<engine::GameObject> starRoot;

  static engine::Ref<MessageBox> _instance;

  static MessageBox* Instance();
  void Show(const std::string& message, const std::string& yes, Action yesCallBackAction, const std::string& no,
            Action noCallBackAction, Action closeCallBackAction);
  // A tip without a callback gets one that closes the box, so its button
  // always closes it.
  static void ShowTip(const std::string& message, const std::string& ok, Action okCallBackAction = nullptr);
  static void ShowYesNoDialog(const std::string& message, const std::string& yes, Action yesCallBackAction,
                              const std::string& no, Action noCallBackAction);
  static void ShowOptions(const std::string& message, const std::string& option1, Action option1CallBackAction,
                          const std::string& option2, Action option2CallBackAction, Action cancelCallBackAction);
  static void ShowRatepanel(const std::string& ratestring);
  void OnButtonClick(engine::ui::Button* evt);
  bool InvokeAction(engine::ui::Button* evt, engine::ui::Button* targetButton, const Action& targetAction);
  void CloseMessageBox();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Bind(engine::ui::Button* b);
};

class MessageBoxDemo : public engine::Behaviour {
  KELVOR_TYPE(MessageBoxDemo, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Text> resultText;
  void ShowOkTip();
  void ShowYesNo();
  void ShowOption();
  void ShowMessage(std::string text);

 private:
  void Say(const std::string& s);
};
