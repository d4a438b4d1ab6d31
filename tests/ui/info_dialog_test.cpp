// The shared message dialog on its real templates: one dialog at a time,
// answers by method name on the asker, the no-video dialog, a destroyed
// asker, a double press, the reveal of the buttons and a scripted tap.
#include "WidgetStackFixture.h"
#include "ui/Dialog/InfoWindowsCtrl.h"

using engine::LogCapture;
using engine::LogType;
using engine::Ref;

namespace {

// The asking object: counts the answers it hears.
class DialogAsker : public engine::Behaviour {
  KELVOR_TYPE(DialogAsker, engine::Behaviour)
 public:
  // One counter per answer, so a test can tell a wrong method being called from no method being
  // called.
  int oil = 0, shop = 0, back = 0;
  void OpenOilCanvas() { ++oil; }
  void GoShop() { ++shop; }
  void Back() { ++back; }
};

// The asker is created after the base SetUp because it needs a running runtime. Its object name,
// "ModeSelect", is quoted in the error text that one test expects.
struct InfoDialog : widgettest::Fixture {
  void SetUp() override {
    widgettest::Fixture::SetUp();
    asker = engine::GameObject::Create("ModeSelect")->AddComponent<DialogAsker>();
  }
  // The buttons are revealed by scaling, so a horizontal scale of 0 means not shown and 1 means
  // fully revealed, while the object itself may be active in both cases.
  static float Scale(const Ref<engine::GameObject>& g) { return g->transform()->localScale().x; }
  DialogAsker* asker = nullptr;
};

}  // namespace

// The dialog knows its answers only as strings, so the names registered here must match the ones
// the tests pass to AddInfo.
KELVOR_REGISTER(DialogAsker) {
  r.Method("OpenOilCanvas", &DialogAsker::OpenOilCanvas)
      .Method("GoShop", &DialogAsker::GoShop)
      .Method("Back", &DialogAsker::Back);
}

namespace {

TEST_F(InfoDialog, TheFuelQuestionAnswersYesByNameAndNoClosesSilently) {
  // The third argument names the method that Yes calls on the asker. The false after it asks for
  // Yes and No; true gives a tip with only OK. The last text ends up in moneyInfo.
  InfoWindowsCtrl::AddInfo(asker->gameObject(), "This Truck Is Short Of Gas!", "OpenOilCanvas", false, "", "DialogNoOil");
  InfoWindowsCtrl* d = InfoWindowsCtrl::Current();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->transform()->parent(), fwindow->transform());
  EXPECT_EQ(d->info->text(), "This Truck Is Short Of Gas!");
  EXPECT_EQ(d->moneyInfo->text(), "DialogNoOil");
  EXPECT_FALSE(d->closeButton->activeSelf());
  // The backdrop fades in, then the text, then Yes and No (not OK).
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Scale(d->yes), 1.0f);
  EXPECT_FLOAT_EQ(Scale(d->no), 1.0f);
  EXPECT_FLOAT_EQ(Scale(d->ok), 0.0f);
  d->OnYes();
  d->OnYes();  // a second press before the dialog goes sends nothing
  EXPECT_EQ(asker->oil, 1);
  // OnYes only starts the closing; Current() becomes null once the runtime has stepped.
  engine::Runtime::Step();
  EXPECT_EQ(InfoWindowsCtrl::Current(), nullptr);

  InfoWindowsCtrl::AddInfo(asker->gameObject(), "This Truck Is Short Of Gas!", "OpenOilCanvas", false, "", "");
  InfoWindowsCtrl::Current()->OnNo();
  // Still 1 from the first dialog: No sends nothing to the asker.
  EXPECT_EQ(asker->oil, 1);
  engine::Runtime::Step();
  EXPECT_EQ(InfoWindowsCtrl::Current(), nullptr);
}

TEST_F(InfoDialog, ASecondDialogReplacesTheFirstWithoutItsAnswer) {
  LogCapture cap;
  InfoWindowsCtrl::AddInfo(asker->gameObject(), "Not Enough Money", "GoShop", false);
  // A handle is used instead of a plain pointer because this dialog is destroyed during the test
  // and is checked afterwards.
  Ref<InfoWindowsCtrl> first(InfoWindowsCtrl::Current());
  InfoWindowsCtrl::AddInfo(asker->gameObject(), InfoWindowsCtrl::notenoughMoney, "", true);
  EXPECT_TRUE(cap.Contains(LogType::Error, "a dialog was asked for by 'ModeSelect' while 'Dialog(Clone)' shows"));
  // This runs before the next step, while the replaced dialog can still be reached through the
  // handle. It must already ignore presses, or GoShop would be counted.
  first->OnYes();  // gone without an answer
  engine::Runtime::Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(asker->shop, 0);
  InfoWindowsCtrl* tip = InfoWindowsCtrl::Current();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->info->text(), "Not enough golds!");
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Scale(tip->ok), 1.0f);
  EXPECT_FLOAT_EQ(Scale(tip->yes), 0.0f);
  tip->OnYes();  // a tip without a Yes operation just closes
  engine::Runtime::Step();
  EXPECT_EQ(InfoWindowsCtrl::Current(), nullptr);
  EXPECT_EQ(asker->shop, 0);
}

TEST_F(InfoDialog, NoVideoDialogReplacesAQuestionAndShowsOnlyOk) {
  InfoWindowsCtrl::AddInfo(asker->gameObject(), "Not Enough Money", "GoShop", false);
  Ref<InfoWindowsCtrl> question(InfoWindowsCtrl::Current());
  // The no-video dialog takes no asker, so nobody can receive an answer from it. The shop count of
  // 0 at the end also shows that the replaced question was dropped without sending GoShop.
  InfoWindowsCtrl::AddNoAd();
  engine::Runtime::Step();
  EXPECT_FALSE(question);
  InfoWindowsCtrl* d = InfoWindowsCtrl::Current();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->gameObject()->name(), "DialogNoAd(Clone)");
  EXPECT_EQ(d->info->text(), InfoWindowsCtrl::notAdCheckinternet);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Scale(d->ok), 1.0f);
  EXPECT_FLOAT_EQ(Scale(d->yes), 0.0f);
  EXPECT_FLOAT_EQ(Scale(d->no), 0.0f);
  d->OnYes();
  engine::Runtime::Step();
  EXPECT_EQ(InfoWindowsCtrl::Current(), nullptr);
  EXPECT_EQ(asker->shop, 0);
}

TEST_F(InfoDialog, ADestroyedAskerHearsNothingAndTheDialogStillCloses) {
  InfoWindowsCtrl::AddInfo(asker->gameObject(), "Not Enough Money", "GoShop", false);
  engine::Object::Destroy(asker->gameObject());
  // The asker has to be really gone before Yes is pressed. The capture starts after this step, so
  // it holds only what answering produces.
  engine::Runtime::Step();
  LogCapture cap;
  InfoWindowsCtrl::Current()->OnYes();
  engine::Runtime::Step();
  EXPECT_EQ(InfoWindowsCtrl::Current(), nullptr);
  EXPECT_EQ(cap.Count(LogType::Error), 0);
}

TEST_F(InfoDialog, CloseButtonOfTheWatchAdVariantSendsTheBackCall) {
  InfoWindowsCtrl::AddWatchADInfo(asker->gameObject(), "Watch a video?", "", "GoShop", "Watch", "Back");
  InfoWindowsCtrl* d = InfoWindowsCtrl::Current();
  // In this variant Yes and OK are inactive objects, not merely scaled to 0 as in the other
  // dialogs.
  EXPECT_FALSE(d->yes->activeSelf());
  EXPECT_FALSE(d->ok->activeSelf());
  // Of the two method names passed, closing sends the last one, "Back", and leaves "GoShop" alone.
  d->Close();
  EXPECT_EQ(asker->back, 1);
  EXPECT_EQ(asker->shop, 0);
}

TEST_F(InfoDialog, WithoutAPopupLayerTheDialogStillOpensAndSaysWhy) {
  engine::Object::Destroy(fwindow);
  // The popup layer must be gone before the dialog looks for it. From here on the fixture's
  // fwindow pointer refers to a destroyed object and must not be used.
  engine::Runtime::Step();
  LogCapture cap;
  InfoWindowsCtrl::AddInfo(asker->gameObject(), "Not Enough Money", "GoShop", false);
  EXPECT_TRUE(cap.Contains(LogType::Error, "no active popup layer \"FWindow\""));
  ASSERT_NE(InfoWindowsCtrl::Current(), nullptr);
}

TEST_F(InfoDialog, AScriptedTapOnYesAnswers) {
  InfoWindowsCtrl::AddInfo(asker->gameObject(), "This Truck Is Short Of Gas!", "OpenOilCanvas", false, "", "");
  // The tap is found by its path in the hierarchy, so renaming the canvas, the layer, the template
  // or its Body breaks this test. It comes at 1.0 s, when the reveal is over, and the run of 1.2 s
  // leaves 0.2 s for the press and the closing.
  engine::InputScript::LoadText("1.0 tap Canvas/FWindow/Dialog(Clone)/Body/Yes\n", "yes.script");
  Seconds(1.2);
  EXPECT_EQ(asker->oil, 1);
  EXPECT_EQ(InfoWindowsCtrl::Current(), nullptr);
}

}  // namespace
