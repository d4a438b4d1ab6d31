// The rate prompt after won levels: every 3 distinct wins, at most twice a
// run, repeated wins not counted; the two-step box (enjoy?, then the stars)
// and the one-step box both close on every answer and run the continuation
// once; "never" and the store page end it for good; the list text format.
#include "GarageFixture.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "play/Rateme.h"
#include "services/MessageBox.h"

using R = RatemeLevelHandler;

namespace {

class RatePromptTest : public GarageFixture {
 protected:
  void SetUp() override {
    GarageFixture::SetUp();
    R::instance = {};
  }
  // A new run of the game: a fresh handler from the shipped template.
  static R* NewRun() {
    if (R* old = R::UnSafeInstance()) engine::Object::DestroyImmediate(old->gameObject());
    R* h = R::GetInstance();
    engine::Runtime::RunFrames(1);
    return h;
  }
  // Wins a level; true when the box is up afterwards.
  bool Win(R* h, const std::string& id) {
    h->CompleteLevel(id, [this] { ++continued; });
    engine::Runtime::RunFrames(1);
    return Box() != nullptr;
  }
  static MessageBox* Box() {
    MessageBox* b = MessageBox::_instance.get();
    return b && b->gameObject()->activeInHierarchy() ? b : nullptr;
  }
  static void Press(engine::Ref<engine::ui::Button>& b) {
    ASSERT_TRUE(b && b->gameObject()->activeInHierarchy());
    b->onClick.Invoke();
    engine::Runtime::RunFrames(1);
  }
  static StarHandler* Stars() { return Box() ? Box()->starRoot->GetComponent<StarHandler>() : nullptr; }
  int continued = 0;
};

}  // namespace

TEST_F(RatePromptTest, AskedEveryThreeDistinctWinsAtMostTwiceARun) {
  R* h = NewRun();
  // (level won, box up?) in order.
  const std::pair<const char*, bool> wins[] = {{"1", false}, {"1", false}, {"2", false}, {"3", true},
                                               {"3", false}, {"4", false}, {"5", false}, {"6", true},
                                               {"7", false}, {"8", false}, {"9", false}};
  int asked = 0;
  for (auto [id, shown] : wins) {
    SCOPED_TRACE(id);
    const int before = continued;
    EXPECT_EQ(Win(h, id), shown);
    if (!shown) {
      EXPECT_EQ(continued, before + 1) << "the continuation runs at once";
      continue;
    }
    EXPECT_EQ(continued, before) << "the continuation waits for the answer";
    if (++asked == 1) {
      EXPECT_EQ(Box()->messageText->text(), "Are you enjoying " + engine::Application::productName() + " ?");
      Press(Box()->noButton);
    } else {
      Press(Box()->yesButton);  // the stars; the continuation waits for them
      ASSERT_NE(Stars(), nullptr);
      EXPECT_TRUE(Box()->starRoot->activeSelf());
      EXPECT_EQ(continued, before);
      Stars()->MaybeClicked();
      engine::Runtime::RunFrames(1);
    }
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(continued, before + 1);
  }
  EXPECT_EQ(R::PlayedLevelCount(), 9);
  // The next run may ask again: 9 wins against 6 at the last asking.
  h = NewRun();
  EXPECT_TRUE(Win(h, "10"));
}

TEST_F(RatePromptTest, TheOneStepBoxClosesOnBothAnswersAndTheStorePageEndsIt) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    engine::Prefs::DeleteAll();
    continued = 0;
    R* h = NewRun();
    h->hasTwoLevel = false;
    Win(h, "1");
    Win(h, "2");
    ASSERT_TRUE(Win(h, "3"));
    EXPECT_EQ(Box()->messageText->text(), "Would you like to rate us?");
    Press(yes ? Box()->yesButton : Box()->noButton);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(continued, 3);
    EXPECT_EQ(engine::Prefs::GetInt("ratemeDisabled", 0), yes ? 1 : 0);
  }
  // After the store page no prompt, in this run or a later one.
  R* h = NewRun();
  for (const char* id : {"4", "5", "6", "7"}) EXPECT_FALSE(Win(h, id));
}

TEST_F(RatePromptTest, NeverEndsItForGoodAndTheStarsFollowThePointer) {
  R* h = NewRun();
  Win(h, "1");
  Win(h, "2");
  ASSERT_TRUE(Win(h, "3"));
  Press(Box()->yesButton);
  StarHandler* stars = Stars();
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(engine::Prefs::GetInt("rating display times {0}", 0), 1) << "one display counted";
  engine::Transform* row = stars->StarRoot->transform();
  ASSERT_EQ(row->childCount(), 5);
  auto sprite = [&](int i) { return row->GetChild(i)->gameObject()->GetComponent<engine::ui::Image>()->sprite.get(); };
  stars->HoverStar(3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(sprite(i), i <= 3 ? stars->SelectedSprite.get() : stars->UnselectedSprite.get());
  stars->HoverExitStar(3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(sprite(i), stars->UnselectedSprite.get());
  stars->NeverClicked();
  engine::Runtime::RunFrames(1);
  EXPECT_EQ(Box(), nullptr);
  EXPECT_EQ(continued, 3);
  h = NewRun();
  for (const char* id : {"4", "5", "6", "7", "8", "9"}) EXPECT_FALSE(Win(h, id));
}

TEST(RatePromptLists, CommaTextsReadAsLists) {
  EXPECT_TRUE(R::String2List("").empty());
  EXPECT_EQ(R::String2List("a,b").size(), 2u);
  EXPECT_EQ(R::String2List(",a").size(), 1u);
  EXPECT_EQ(R::String2List("a,,b").size(), 3u);
  EXPECT_EQ(R::List2String({"1", "2", "10"}), "1,2,10");
}
