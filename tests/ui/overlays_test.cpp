// The black screen on its real template (real time, overlapping and nested
// calls), the info ticker's timeline and still state, the tip and the guide
// pointer.
#include <string>
#include <vector>

#include "WidgetStackFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Resources.h"
#include "ui/Overlays/BlackScreen.h"
#include "ui/Overlays/MenuTipInfo.h"
#include "ui/Overlays/ScrollInfo.h"
#include "ui/Overlays/TipShow.h"
#include "ui/Tween/UITween.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using engine::Ref;

namespace {

struct Overlays : widgettest::Fixture {
  BlackScreen* Black() {
    GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate("Overlays/BlackScreen"));
    engine::Runtime::Step();
    return go->GetComponentInChildren<BlackScreen>();
  }
  static bool ImageOn(BlackScreen* b) { return b->blackimage->enabled(); }
  // Real seconds since the fixture's start.
  static double Now() { return engine::Time::unscaledTimeAsDouble(); }
};

TEST_F(Overlays, BlackScreenRunsItsActionAtHalfTimeOnRealTimeAndSwitchesOffAtTheEnd) {
  BlackScreen* b = Black();
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(ImageOn(b));
  engine::Time::timeScale(0.0f);
  const double start = Now();
  double ranAt = -1;
  BlackScreen::PlayBlack([&] { ranAt = Now(); }, 1.0f);
  EXPECT_TRUE(ImageOn(b));
  Seconds(0.6);
  EXPECT_NEAR(ranAt - start, 0.5, 0.02);
  // The fade is darkest at the half-way point.
  EXPECT_GT(b->blackimage->color().a, 0.7f);
  Seconds(0.45);
  EXPECT_FALSE(ImageOn(b));
}

TEST_F(Overlays, OverlappingAndNestedBlackScreensKeepEveryActionAndTheImageUntilTheLastEnds) {
  BlackScreen* b = Black();
  const double start = Now();
  std::vector<std::pair<std::string, double>> ran;
  auto note = [&](std::string what) { ran.emplace_back(std::move(what), Now() - start); };
  BlackScreen::PlayBlack([&] { note("first"); }, 1.0f);
  Seconds(0.2);
  BlackScreen::PlayBlack(
      [&] {
        note("second");
        // Queued while the queue runs: kept for the next half-way point.
        BlackScreen::PlayBlack([&] { note("nested"); }, 1.0f);
      },
      1.0f);
  Seconds(1.0);  // 1.2 s: the first call has ended, the second and nested still run
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[0].first, "first");
  EXPECT_EQ(ran[1].first, "second");
  EXPECT_NEAR(ran[1].second, 0.5, 0.02);  // both at the first half-way point
  EXPECT_EQ(ran[2].first, "nested");
  EXPECT_NEAR(ran[2].second, 0.7, 0.02);  // at the second call's half-way point
  EXPECT_TRUE(ImageOn(b));
  Seconds(0.2);
  EXPECT_TRUE(ImageOn(b));  // the nested call (from 0.5 s) runs until 1.5 s
  EXPECT_EQ(ran.size(), 3u);
  Seconds(0.2);
  EXPECT_FALSE(ImageOn(b));
}

TEST_F(Overlays, WithoutABlackScreenTheActionRunsAtOnce) {
  LogCapture cap;
  bool ran = false;
  BlackScreen::PlayBlack([&] { ran = true; }, 1.0f);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(cap.Contains(LogType::Error, "the scene has no black screen"));
}

struct Ticker : Overlays {
  // Three panels, each an older scale tween: hidden 0, shown 1.
  ScrollInfo* Make(int loops, bool still = false) {
    GameObject* root = Stretched("Ticker", canvas);
    auto* s = root->AddComponent<ScrollInfo>();
    s->root = root->rectTransform();
    s->loopInfoCount = loops;
    s->stateThereAnyway = still;
    for (int i = 0; i < 3; ++i) {
      GameObject* p = Stretched("Info" + std::to_string(i), root);
      auto* t = p->AddComponent<UITween>();
      t->tweenType = UITween::UITweenType::uiScale;
      t->showStartScale = glm::vec3(0.0f);
      t->showTargetScale = glm::vec3(1.0f);
      t->hideScale = glm::vec3(0.0f);
      s->infoScrollTween.emplace_back(t);
    }
    return s;
  }
  static float Shown(ScrollInfo* s, int i) { return s->infoScrollTween[static_cast<size_t>(i)]->transform()->localScale().x; }
};

TEST_F(Ticker, OnePassShowsEachPanelForThreeSecondsThenShrinksAndStartsAgainAfterThePause) {
  engine::Random::InitState(7);
  ScrollInfo* s = Make(1);
  engine::Runtime::Step();  // start: idle, the automatic countdown is 0, so it scrolls at once
  engine::Runtime::Step();
  EXPECT_TRUE(s->isScroll);
  EXPECT_EQ(s->currentInfoIndex, 0);
  const float pause = s->randomShowScrollLeft;
  EXPECT_GE(pause, 4.0f);
  EXPECT_LE(pause, 6.0f);
  Seconds(2.9);
  EXPECT_EQ(s->currentInfoIndex, 0);
  EXPECT_FLOAT_EQ(Shown(s, 0), 1.0f);
  Seconds(0.2);
  EXPECT_EQ(s->currentInfoIndex, 1);
  Seconds(3.0);
  EXPECT_EQ(s->currentInfoIndex, 2);
  Seconds(3.0);  // 9.1 s: past the last panel, its hide running
  EXPECT_EQ(s->currentInfoIndex, 3);
  EXPECT_TRUE(s->isScroll);
  Seconds(1.0);  // 10.1 s: ended
  EXPECT_FALSE(s->isScroll);
  EXPECT_FLOAT_EQ(s->root->localScale().x, 0.0f);
  Seconds(pause - 0.3);
  EXPECT_FALSE(s->isScroll);
  Seconds(0.5);
  EXPECT_TRUE(s->isScroll);
  EXPECT_EQ(s->currentInfoIndex, 0);
}

TEST_F(Ticker, StillTickerShowsOnePanelAndNeverMoves) {
  ScrollInfo* s = Make(-1, true);
  engine::Runtime::Step();
  int shown = 0;
  for (int i = 0; i < 3; ++i) shown += Shown(s, i) == 1.0f ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(s->enabled());
  Seconds(5.0);
  EXPECT_FALSE(s->isScroll);
  for (auto& t : s->infoScrollTween) EXPECT_FALSE(t->isTweening);
}

TEST_F(Ticker, ADelayedStartHoldsTheAutomaticCountdownAndStartsOnTime) {
  ScrollInfo* s = Make(1);
  s->randomShowScrollLeft = 1.0f;
  engine::Runtime::Step();
  s->BeginScorllWithDelay(2.0f);
  Seconds(1.5);  // the automatic start (at 1 s) is held
  EXPECT_FALSE(s->isScroll);
  Seconds(0.6);
  EXPECT_TRUE(s->isScroll);
}

TEST_F(Overlays, TipShowsItsTextThroughItsTween) {
  GameObject* go = Stretched("Tip", canvas);
  auto* text = go->AddComponent<engine::ui::Text>();
  auto* tween = go->AddComponent<UITween>();
  tween->tweenType = UITween::UITweenType::uiScale;
  tween->showTargetScale = glm::vec3(1.0f);
  auto* tip = go->AddComponent<MenuTipInfo>();
  tip->infoTextMesh = text;
  tip->infoTween = tween;
  engine::Runtime::Step();
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.0f);  // hidden at start
  tip->ShowTip("The truck is empty!");
  EXPECT_EQ(text->text(), "The truck is empty!");
  EXPECT_TRUE(tip->IsTweening());
  Seconds(0.6);
  EXPECT_FALSE(tip->IsTweening());
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
}

TEST_F(Overlays, GuidePointerFollowsItsPositionAndOnlyItsActionRemovesAForcedGuide) {
  GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate("GuideTip"), canvas->transform());
  auto* guide = go->GetComponent<TipShow>();
  ASSERT_NE(guide, nullptr);
  engine::Runtime::Step();
  EXPECT_FALSE(guide->guideRootL->gameObject()->activeSelf());
  guide->SetPosition(glm::vec3(400.0f, 300.0f, 0.0f));
  EXPECT_TRUE(guide->guideRootL->gameObject()->activeSelf());
  EXPECT_EQ(glm::vec2(guide->guideRootL->transform()->position()), glm::vec2(400.0f, 300.0f));

  Ref<GameObject> ref(go);
  guide->destroyButton->onClick.Invoke();  // forced: ignored
  guide->targetButton->onClick.Invoke();   // no action yet: nothing
  engine::Runtime::Step();
  EXPECT_TRUE(ref);
  int clicks = 0;
  guide->clickAction = [&] { ++clicks; };
  engine::InputScript::LoadText("0.3 tapat 400 300\n", "guide.script");
  Seconds(0.5);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ref);
}

TEST_F(Overlays, GuidePointerProjectsWorldPointsThroughTheMainCameraAndKeepsUiTargetsInPixels) {
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag("MainCamera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  camObj->transform()->position({0.0f, 0.0f, -10.0f});  // looking along +z
  GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate("GuideTip"), canvas->transform());
  auto* guide = go->GetComponent<TipShow>();
  engine::Runtime::Step();
  const glm::ivec4 px = cam->pixelRect();
  const glm::vec2 centre(px.x + px.z * 0.5f, px.y + px.w * 0.5f);
  auto pointer = [&] { return glm::vec2(guide->guideRootL->transform()->position()); };
  // A point straight ahead of the camera: the screen's centre, not its x/y as pixels.
  guide->SetPosition(glm::vec3(0.0f, 0.0f, 20.0f));
  EXPECT_NEAR(pointer().x, centre.x, 0.5f);
  EXPECT_NEAR(pointer().y, centre.y, 0.5f);
  // The view moves: the pointer follows the point on the next frame.
  camObj->transform()->position({5.0f, 0.0f, -10.0f});
  engine::Runtime::Step();
  EXPECT_LT(pointer().x, centre.x - 10.0f);
  // Behind the camera: the pointer stays where it was.
  const glm::vec2 before = pointer();
  guide->SetPosition(glm::vec3(0.0f, 0.0f, -30.0f));
  EXPECT_EQ(pointer(), before);
  // A HUD element as the target: its world x/y are pixels already.
  GameObject* button = GameObject::Create("MapButton", nullptr, true);
  button->transform()->SetParent(canvas->transform(), false);
  button->transform()->position({300.0f, 200.0f, 0.0f});
  guide->SetTarget(button->transform());
  EXPECT_EQ(pointer(), glm::vec2(300.0f, 200.0f));
}

}  // namespace
