/*
 * Shows one shared modal box, found or built from a template on demand and refilled by each call.
 * The static helpers fetch the box through Instance and pass it to Show, which decides which
 * buttons appear and stores one callback per button. Awake binds the buttons to OnButtonClick,
 * which runs the callback of the pressed one. Callbacks may close or refill the box, so references
 * are checked again after each call. MessageBoxDemo at the end exercises the one, two and three
 * button forms.
 */
#include "services/MessageBox.h"

#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"

engine::Ref<MessageBox> MessageBox::_instance;

namespace {
void SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
// A box closed this frame still exists until the frame ends; it is not the box in use.
bool Dying(const MessageBox* box) {
  // Destruction asked for on the component, its own object or an ancestor further up counts, since
  // a parent takes its children with it.
  if (box->destroyRequested()) return true;
  for (const engine::Transform* t = box->transform(); t; t = t->parent())
    if (t->gameObject()->destroyRequested()) return true;
  return false;
}
}  // namespace

// Tries the remembered box, then one already in the scene, then a new one from the template. Null
// comes back when the template is missing or has no MessageBox, so callers check the result.
MessageBox* MessageBox::Instance() {
  if (_instance && !Dying(_instance.get())) return _instance.get();
  _instance.reset();
  for (MessageBox* found : engine::FindObjectsOfType<MessageBox>(true)) {
    if (Dying(found)) continue;
    _instance = found;
    return found;
  }
  engine::GameObject* tmpl = engine::Resources::LoadTemplate("MessageBox");
  if (!tmpl) {
    engine::Debug::LogError("MessageBox: the resource template \"MessageBox\" is missing");
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(tmpl);
  MessageBox* box = go ? go->GetComponent<MessageBox>() : nullptr;
  if (!box) {
    engine::Debug::LogError("MessageBox: the resource template \"MessageBox\" has no MessageBox component");
    // The copy without the component is removed, or each further call would leave another one in
    // the scene.
    if (go) engine::Object::Destroy(go);
    return nullptr;
  }
  _instance = box;
  return box;
}

void MessageBox::Bind(engine::ui::Button* b) {
  if (!b) return;
  engine::Ref<MessageBox> self(this);
  engine::Ref<engine::ui::Button> button(b);
  // The press may come after the box or button is gone, so the listener tests both references
  // instead of using a raw this.
  b->onClick.AddListener([self, button] {
    if (self && button) self->OnButtonClick(button.get());
  });
}

void MessageBox::Awake() {
  // A living box that is already remembered keeps its place; a second one only binds its own
  // buttons.
  if (!_instance || Dying(_instance.get())) _instance = this;
  Bind(okButton.get());
  Bind(yesButton.get());
  Bind(noButton.get());
  Bind(cancelButton.get());
}

void MessageBox::OnDestroy() {
  // A newer box may already have taken the place, and the old one's late destruction must not
  // clear it.
  if (_instance.get() == this) _instance.reset();
}

// An empty no text selects the one-button form: the yes text and callback go to the OK button, as
// when ShowTip passes "". Any other text shows yes and no and hides OK. The callbacks of hidden
// buttons are cleared so none survives from an earlier message.
void MessageBox::Show(const std::string& message, const std::string& yes, Action yesCallBackAction,
                      const std::string& no, Action noCallBackAction, Action closeCallBackAction) {
  if (messageText) messageText->text(message);
  // The cancel button follows its callback: ShowOptions with one gives three buttons,
  // ShowYesNoDialog passes nullptr and gives two. This must be read before the callback is moved
  // away on the next step.
  SetActive(cancelButton.get(), static_cast<bool>(closeCallBackAction));
  cancelAction = std::move(closeCallBackAction);
  if (no.empty()) {
    SetActive(noButton.get(), false);
    SetActive(yesButton.get(), false);
    noAction = nullptr;
    yesAction = nullptr;
    SetActive(okButton.get(), true);
    if (okButtonText) okButtonText->text(yes);
    okAction = std::move(yesCallBackAction);
  } else {
    SetActive(noButton.get(), true);
    if (noButtonText) noButtonText->text(no);
    noAction = std::move(noCallBackAction);
    SetActive(yesButton.get(), true);
    if (yesButtonText) yesButtonText->text(yes);
    yesAction = std::move(yesCallBackAction);
    SetActive(okButton.get(), false);
    okAction = nullptr;
  }
  gameObject()->SetActive(true);
}

// Only the default callback closes the box. A caller's own callback replaces it, and the box then
// stays open until something calls CloseMessageBox.
void MessageBox::ShowTip(const std::string& message, const std::string& ok, Action okCallBackAction) {
  MessageBox* box = Instance();
  if (!box) return;
  if (!okCallBackAction) {
    engine::Ref<MessageBox> self(box);
    // Holds a checked reference because the stored callback can outlive the box.
    okCallBackAction = [self] {
      if (self) self->CloseMessageBox();
    };
  }
  box->Show(message, ok, std::move(okCallBackAction), "", nullptr, nullptr);
}

void MessageBox::ShowYesNoDialog(const std::string& message, const std::string& yes, Action yesCallBackAction,
                                 const std::string& no, Action noCallBackAction) {
  if (MessageBox* box = Instance())
    box->Show(message, yes, std::move(yesCallBackAction), no, std::move(noCallBackAction), nullptr);
}

void MessageBox::ShowOptions(const std::string& message, const std::string& option1, Action option1CallBackAction,
                             const std::string& option2, Action option2CallBackAction, Action cancelCallBackAction) {
  if (MessageBox* box = Instance())
    box->Show(message, option1, std::move(option1CallBackAction), option2, std::move(option2CallBackAction),
              std::move(cancelCallBackAction));
}

void MessageBox::ShowRatepanel(const std::string& ratestring) {
  MessageBox* box = Instance();
  if (!box) return;
  if (box->rateText)
    box->rateText->text("Show your love by giving " + ratestring + " 5 stars! Or tell us what do you think.");
  if (box->messageBoxRoot) box->messageBoxRoot->SetActive(false);
  if (box->starRoot) box->starRoot->SetActive(true);
}

// Runs the action only if the pressed button is the target and an action is set. The result is
// true in either case, so it does not tell whether anything ran.
bool MessageBox::InvokeAction(engine::ui::Button* evt, engine::ui::Button* targetButton, const Action& targetAction) {
  if (targetAction && evt && evt == targetButton) {
    Action a = targetAction;  // the callback may replace or destroy the box
    a();
  }
  return true;
}

// Offers the press to the four buttons in turn; at most the matching one reacts. After each step
// the box is checked, because a callback such as the default one of ShowTip may have destroyed it
// and the next step reads its members.
void MessageBox::OnButtonClick(engine::ui::Button* evt) {
  engine::Ref<MessageBox> self(this);
  InvokeAction(evt, okButton.get(), okAction);
  if (!self) return;
  InvokeAction(evt, yesButton.get(), yesAction);
  if (!self) return;
  InvokeAction(evt, noButton.get(), noAction);
  if (!self) return;
  InvokeAction(evt, cancelButton.get(), cancelAction);
}

void MessageBox::CloseMessageBox() {
  // Forgetting the box first lets a message asked for later in the same frame get a different box.
  if (_instance.get() == this) _instance.reset();
  engine::Object::Destroy(gameObject());
}

KELVOR_REGISTER(MessageBox) {
  // The callbacks are not registered, as Show sets them at run time.
  r.Field("okButton", &MessageBox::okButton)
      .Field("okButtonText", &MessageBox::okButtonText)
      .Field("yesButton", &MessageBox::yesButton)
      .Field("yesButtonText", &MessageBox::yesButtonText)
      .Field("noButton", &MessageBox::noButton)
      .Field("noButtonText", &MessageBox::noButtonText)
      .Field("cancelButton", &MessageBox::cancelButton)
      .Field("messageText", &MessageBox::messageText)
      .Field("rateText", &MessageBox::rateText)
      .Field("messageBoxRoot", &MessageBox::messageBoxRoot)
      .Field("starRoot", &MessageBox::starRoot);
  r.Method("CloseMessageBox", &MessageBox::CloseMessageBox);
}

void MessageBoxDemo::Say(const std::string& s) {
  engine::Debug::Log(s);
  if (resultText) resultText->text(s);
}
void MessageBoxDemo::ShowOkTip() {
  // The demo object may go away while the box is open, so the callback checks it before writing
  // the result.
  engine::Ref<MessageBoxDemo> self(this);
  MessageBox::ShowTip("this is a tip!", "Get it", [self] {
    if (self) self->Say("You click Ok");
  });
}
void MessageBoxDemo::ShowYesNo() {
  engine::Ref<MessageBoxDemo> self(this);
  MessageBox::ShowYesNoDialog(
      "Do you want to have a test!", "Yes", [self] { if (self) self->Say("You click Yes"); }, "No",
      [self] { if (self) self->Say("You click No"); });
}
void MessageBoxDemo::ShowOption() {
  engine::Ref<MessageBoxDemo> self(this);
  MessageBox::ShowOptions(
      "Which one would you choose?", "Die", [self] { if (self) self->Say("You choose Die"); }, "Live",
      [self] { if (self) self->Say("You choose Live"); }, [self] { if (self) self->Say("You just give up!"); });
}
// No callback is given, so the OK button closes this box.
void MessageBoxDemo::ShowMessage(std::string text) { MessageBox::ShowTip(text, "Get it"); }

KELVOR_REGISTER(MessageBoxDemo) {
  r.Field("resultText", &MessageBoxDemo::resultText);
  r.Method("ShowOkTip", &MessageBoxDemo::ShowOkTip)
      .Method("ShowYesNo", &MessageBoxDemo::ShowYesNo)
      .Method("ShowOption", &MessageBoxDemo::ShowOption)
      .Method("ShowMessage", &MessageBoxDemo::ShowMessage);
}
