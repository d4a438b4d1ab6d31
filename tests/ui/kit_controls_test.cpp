// Gauges, the level list, the on/off look, the flip-book and its friends,
// and the buttons, tabs and image groups.
#include "KitFixture.h"
#include "core/TimeManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Selectable.h"
#include "ui/Kit/Buttons.h"
#include "ui/Kit/Gauges.h"
#include "ui/Kit/LevelList.h"
#include "ui/Kit/UiAnimationKit.h"
#include "ui/Tween/UITween.h"

using engine::Runtime;

namespace {

using Kit = kittest::Fixture;

// ---------------------------------------------------------------- gauges

TEST_F(Kit, FillImageAndProcessBarSteps) {
  auto* fill = Img("Fuel")->gameObject()->AddComponent<FillImage>();
  fill->Reset();
  fill->ChangeValue(1.0f);
  // The image shows 0.8 of the given value: 1.0 fills 0.8 and 0.5 fills 0.4.
  EXPECT_FLOAT_EQ(fill->maskImage->fillAmount(), 0.8f);
  fill->ChangeValue(0.5f);
  EXPECT_FLOAT_EQ(fill->maskImage->fillAmount(), 0.4f);

  auto* bar = Rect("Bar")->AddComponent<ProcessBar>();
  // Values snap to whole multiples of the unit, and halves go to the even step: 1.25 / 0.5 = 2.5
  // becomes 2 steps, or 1.0. Rounding halves up would give 3 steps, or 1.5.
  bar->unit = 0.5f;
  bar->Fill(1.25f);
  EXPECT_FLOAT_EQ(bar->targetProcess, 1.0f);  // 2.5 rounds to 2
  bar->Fill(1.75f);
  EXPECT_FLOAT_EQ(bar->targetProcess, 2.0f);  // 3.5 rounds to 4
  // A unit of 0 cannot be divided by, so the bar replaces it with 0.001, and 0.3 becomes 300
  // steps.
  bar->unit = 0.0f;
  bar->Fill(0.3f);
  EXPECT_FLOAT_EQ(bar->unit, 0.001f);
  engine::LogCapture cap;
  bar->Fill(std::numeric_limits<float>::infinity());
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "not a number"));
  // The infinite value is refused and logged, and the target keeps the last good one.
  EXPECT_NEAR(bar->targetProcess, 0.3f, 1e-6f);
}

TEST_F(Kit, ProcessBarMovesOnRealTimeAndDrivesItsIndicators) {
  auto* bar = Rect("Bar")->AddComponent<ProcessBar>();
  bar->slotImage = Img("slot");
  bar->positionIndicator = Rect("needle")->transform();
  bar->endPosition = {100, 0, 0};
  bar->canvasGroupAlphaIndication = Rect("glow")->AddComponent<engine::ui::CanvasGroup>();
  bar->colorIndication = Img("tint");
  bar->endColor = {1, 1, 1, 1};
  bar->tweenMoveSpeed = 0.4f;
  bar->Fill(0.5f);
  EXPECT_FLOAT_EQ(bar->currentProces, 0.5f);  // the first fill jumps
  // With the game time stopped, any movement that follows must come from unscaled time.
  engine::Time::timeScale(0.0f);
  bar->Fill(0.7f);
  // At 0.4 per second the way from 0.5 to 0.7 takes 0.5 s. After 0.25 s the bar is near 0.6, and
  // after 0.55 s it has stopped exactly on 0.7 without overshooting.
  Runtime::RunSeconds(0.25);
  EXPECT_NEAR(bar->currentProces, 0.6f, 0.011f);
  Runtime::RunSeconds(0.3);
  EXPECT_FLOAT_EQ(bar->currentProces, 0.7f);
  // A value above 1 is clamped before it reaches the indicators: the needle stops at 100, not at
  // 130.
  bar->ShowProcess(1.3f);
  EXPECT_FLOAT_EQ(bar->slotImage->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(bar->positionIndicator->localPosition().x, 100.0f);
  EXPECT_FLOAT_EQ(bar->canvasGroupAlphaIndication->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(bar->colorIndication->color().a, 1.0f);
}

TEST_F(Kit, PropertyDisplayerTexts) {
  auto* d = Rect("Speed")->AddComponent<PropertyDisplayer>();
  d->currentInfoText = Txt("cur");
  d->current = Rect("curBar")->AddComponent<ProcessBar>();
  d->maxInfoText = Txt("max");
  // The {0} in the trailing text stands for the full value, so 3 of 5 reads "3/5" while the bar
  // gets 3 / 5 = 0.6.
  d->_trailStr = "/{0}";
  d->fullValue = 5;
  d->Fill(3.0f);
  EXPECT_EQ(d->currentInfoText->text(), "3/5");
  EXPECT_FLOAT_EQ(d->current->currentProces, 0.6f);
  d->valueStringForamt = "D2";
  d->_trailStr = "";
  // An integer format such as D2 cuts the fraction off: 3.9 becomes "03" and 4.2 becomes "04". The
  // f0 format below rounds instead, so 2.6 becomes "3".
  d->Fill(3.9f, 1.0f, 4.2f);
  EXPECT_EQ(d->currentInfoText->text(), "03");
  EXPECT_EQ(d->maxInfoText->text(), "04");
  EXPECT_EQ(PropertyDisplayer::ValueToStringWithFormatCheck(2.4f, "f0"), "2");
  EXPECT_EQ(PropertyDisplayer::ValueToStringWithFormatCheck(2.6f, "f0"), "3");
  EXPECT_EQ(PropertyDisplayer::ValueToStringWithFormatCheck(2.5f, ""), "2.5");
  engine::LogCapture cap;
  // A full value of 0 would mean dividing by zero, so the bar is set to 0 and the error is logged.
  d->fullValue = 0;
  d->Fill(1.0f);
  EXPECT_FLOAT_EQ(d->current->targetProcess, 0.0f);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "full value 0"));
}

// ---------------------------------------------------------------- level list

struct LevelGrid : Kit {
  LevelListMaker* maker = nullptr;
  engine::GameObject* parent = nullptr;
  // The item and page templates are children of the list itself. MakeList uses them up, so every
  // new list needs a new call of Make.
  void Make(bool withBackground = true) {
    parent = Rect("Levels");
    maker = parent->AddComponent<LevelListMaker>();
    maker->copyLevel = Img("Level", parent->transform())->gameObject();
    if (withBackground) maker->pagebg = Img("Page", parent->transform())->gameObject();
  }
  // Gives each page background as name@x in sibling order, so a comparison checks names, positions
  // and drawing order together. The underscore in the prefix keeps the "Page" template out of the
  // result.
  std::vector<std::string> Backgrounds() {
    std::vector<std::string> out;
    for (auto* t : parent->transform()->children()) {
      auto n = t->gameObject()->name();
      if (n.rfind("Page_", 0) == 0) out.push_back(n + "@" + std::to_string(int(t->gameObject()->rectTransform()->anchoredPosition().x)));
    }
    return out;
  }
};

// A page holds 10 items and is 1280 wide, so 30 items fill 3 pages and 31 need a fourth at x =
// 3840. Backgrounds come last page first, and a single item gets none.
TEST_F(LevelGrid, PagesItemsAndBackgrounds) {
  struct Case {
    int count;
    std::vector<std::string> backgrounds;
  } cases[] = {
      {30, {"Page_2@2560", "Page_1@1280", "Page_0@0"}},
      {31, {"Page_3@3840", "Page_2@2560", "Page_1@1280", "Page_0@0"}},
      {10, {"Page_0@0"}},
      {1, {}},
      {0, {}},  // no item at all
  };
  for (const Case& c : cases) {
    Make();
    auto& items = maker->MakeList(c.count);
    ASSERT_EQ(static_cast<int>(items.size()), c.count);
    // Index 10 is the eleventh item and thus the first of the second page, at x = 1280.
    if (c.count > 10) {
      EXPECT_EQ(items[10]->name(), "Level_10");
      EXPECT_FLOAT_EQ(items[10]->rectTransform()->anchoredPosition().x, 1280.0f);
      EXPECT_FLOAT_EQ(items[6]->rectTransform()->anchoredPosition().y, 10.0f);  // second row
    }
    EXPECT_EQ(Backgrounds(), c.backgrounds) << c.count;
    // Destroyed templates leave the hierarchy only after a frame; looking for them earlier could
    // still find them.
    Frames(1);
    EXPECT_EQ(parent->transform()->Find("Level"), nullptr);  // the templates are gone
    EXPECT_EQ(parent->transform()->Find("Page"), nullptr);
  }
  // Level numbers count from 1 here: 11 is the first level of page 1 and 10 the last of page 0.
  // Level 0 is held at page 0. The maker is the one from the last case, with no items, so the page
  // follows from the grid and not from the list.
  EXPECT_EQ(maker->GetLevelPage(11), 1);
  EXPECT_EQ(maker->GetLevelPage(10), 0);
  EXPECT_EQ(maker->GetLevelPage(0), 0);
}

TEST_F(LevelGrid, AGridWithoutColumnsIsLoggedAndLaidOutAsOne) {
  Make(false);
  // Zero columns are treated as one, which makes pages of 1 x 2 = 2 items. The second item
  // therefore lands in the second row, and level 5 is on page (5 - 1) / 2 = 2.
  maker->tileX = 0;
  engine::LogCapture cap;
  auto& items = maker->MakeList(3);
  EXPECT_EQ(items.size(), 3u);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "a grid of 0 x 2"));
  EXPECT_FLOAT_EQ(items[1]->rectTransform()->anchoredPosition().y, 10.0f);
  EXPECT_EQ(maker->GetLevelPage(5), 2);
}

TEST_F(Kit, OnOffLookFollowsItsToggle) {
  auto* go = Img("Switch")->gameObject();
  auto* toggle = go->AddComponent<engine::ui::Toggle>();
  auto* look = go->AddComponent<ONOFF>();
  look->on = Img("on", go->transform());
  look->off = Img("off", go->transform());
  look->onActivateSprite = Spr("onLit");
  look->onNoActivateSprite = Spr("onDark");
  // The toggle is switched before the first frame, so this checks that the look picks up the state
  // it starts with. The later switch is checked without a frame in between, so it has to follow
  // the change at once.
  toggle->isOn(true);
  Frames(1);
  EXPECT_EQ(Name(look->on.get()), "onLit");
  EXPECT_FALSE(look->off->gameObject()->activeSelf());
  toggle->isOn(false);
  EXPECT_EQ(Name(look->on.get()), "onDark");
  // The "on" image only swaps its sprite, while the "off" image is a whole object shown in the off
  // state.
  EXPECT_TRUE(look->off->gameObject()->activeSelf());
}

// ---------------------------------------------------------------- animation kit

struct Flip : Kit {
  UiAnimation* anim = nullptr;
  std::vector<std::string> shown;
  void Make(int frames, int loop) {
    auto* img = Img("Flip");
    anim = img->gameObject()->AddComponent<UiAnimation>();
    // Automatic play is off so that each test decides when playing starts and can set its callback
    // first.
    anim->aotoPlay = false;
    anim->loop = anim->_loop = loop;
    anim->fSep = 0.05f;
    for (int i = 0; i < frames; ++i) anim->lSprites.emplace_back(Spr("f" + std::to_string(i)));
  }
  // Advances frame by frame while the flip-book plays and notes a sprite only when it differs from
  // the one before. The frame limit ends the loop if playing never stops.
  void Record(int maxFrames) {
    for (int i = 0; i < maxFrames && anim->doPlay; ++i) {
      std::string n = Name(anim->shower.get());
      if (shown.empty() || shown.back() != n) shown.push_back(n);
      Frames(1);
    }
  }
};

// The loop value counts repeats after the first pass, so 1 gives two passes. Afterwards the image
// is switched off and _loop is back at 1, ready for another start.
TEST_F(Flip, LoopOnePlaysTwicePlayOncePlaysOnce) {
  Make(4, 1);
  int finished = 0;
  anim->finishAction = [&] { ++finished; };
  anim->StartPlay();
  Record(200);
  EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2", "f3", "f0", "f1", "f2", "f3"}));
  EXPECT_FALSE(anim->shower->enabled());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(anim->_loop, 1);

  // PlayOnce: one pass, the last frame stays, the callback once.
  shown.clear();
  int back = 0;
  engine::Time::timeScale(0.0f);
  TimeManager::scale(0.0f);  // frozen game: the flip-book runs on real time
  // PlayOnce ignores the loop value for one run and leaves it as it was. It also has to switch the
  // image back on, because the previous run ended with it disabled.
  anim->PlayOnce([&] { ++back; }, true);
  Record(200);
  EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2", "f3"}));
  EXPECT_TRUE(anim->shower->enabled());
  EXPECT_EQ(Name(anim->shower.get()), "f3");
  EXPECT_EQ(back, 1);
  EXPECT_EQ(anim->_loop, 1);
  TimeManager::scale(1.0f);
}

TEST_F(Flip, EmptyFlipBookStopsAtOnceAndSaysSo) {
  Make(0, 1);
  int finished = 0;
  engine::LogCapture cap;
  // With no sprites there is no frame to show, so playing ends inside the call. The callback still
  // runs once, so a caller waiting for it is not left hanging.
  anim->PlayOnce([&] { ++finished; }, false);
  EXPECT_FALSE(anim->doPlay);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "no sprites to play"));
  // Further updates with the empty list must pass without an access to a sprite.
  Frames(5);
}

TEST_F(Kit, ChildStepperAndRotatingText) {
  auto* parent = Rect("Frames");
  auto* step = parent->AddComponent<FrameImageAnimation>();
  for (int i = 0; i < 3; ++i) Rect("c" + std::to_string(i), parent->transform());
  step->framesParent = parent->transform();
  step->GetFrames();
  step->frameInterval = 1.0f;
  std::vector<int> seen;
  // The visible child is the one with a scale of exactly 1. If none is, -1 enters the list and the
  // comparison below fails.
  auto shownIndex = [&] {
    for (int i = 0; i < 3; ++i)
      if (step->frames[i]->localScale().x == 1.0f) return i;
    return -1;
  };
  // Starting half an interval in puts the samples at 0.5, 1.5, 2.5 and 3.5 s, away from the
  // moments of change. The last sample shows the step from child 2 back to child 0.
  Runtime::RunSeconds(0.5);
  seen.push_back(shownIndex());
  for (int s = 0; s < 3; ++s) {
    Runtime::RunSeconds(1.0);  // sampled half-way through each interval
    seen.push_back(shownIndex());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));

  auto* t = Txt("Tip");
  auto* rot = t->gameObject()->AddComponent<ChangeText>();
  rot->strs = {"a", "b", "c"};
  rot->enabled(false);  // its start would draw a random entry
  // Index 2 is the last entry, so the next change has to wrap round to "a".
  rot->nowIndex = 2;
  rot->Change();
  // The new text is set at once but starts fully transparent. It has faded in by 0.6 s, and by 2.1
  // s the next text, "b", has followed.
  EXPECT_EQ(t->text(), "a");
  EXPECT_FLOAT_EQ(t->color().a, 0.0f);
  Runtime::RunSeconds(0.6);
  EXPECT_FLOAT_EQ(t->color().a, 1.0f);
  Runtime::RunSeconds(1.5);
  EXPECT_EQ(t->text(), "b");

  engine::LogCapture cap;
  // A change time of 0 would ask for a new text on every frame. The explicit call moves from "b"
  // to "c", and three frames later it is still "c".
  rot->changetime = 0.0f;
  rot->Change();
  Frames(3);
  EXPECT_EQ(t->text(), "c");  // held: no change every frame
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "change time 0"));

  // Empty lists rotate nothing and say so; an empty child stepper stops.
  auto* empty = Txt("Empty")->gameObject()->AddComponent<ChangeText>();
  auto* tips = Img("Tips")->gameObject()->AddComponent<ChangeTips>();
  auto* none = Rect("NoFrames")->AddComponent<FrameImageAnimation>();
  Frames(2);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "ChangeText on Empty: no texts to rotate"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "ChangeTips on Tips: no tip sprites to rotate"));
  // The stepper without children disables itself, so it does no further work.
  EXPECT_FALSE(none->enabled());
  (void)empty, (void)tips;
}

TEST_F(Kit, MoreGamesButtonWaitsForAReadyList) {
  auto* root = Rect("MoreGames");
  auto* more = root->AddComponent<MoreGameAnimation>();
  more->hasObject = Rect("has", root->transform());
  more->noObject = Rect("no", root->transform());
  more->yoAnimation = Img("yo", root->transform())->gameObject()->AddComponent<UiAnimation>();
  more->yoAnimation->aotoPlay = false;
  // A loop of 0 means a single pass, so the play is over within the 0.3 s that the test waits.
  more->yoAnimation->loop = 0;
  more->yoAnimation->lSprites = {Spr("a"), Spr("b")};
  more->timeDuration = 1.0f;
  bool ready = false;
  // The hook is static and captures a local variable by reference, so it has to be cleared before
  // the test returns.
  MoreGameAnimation::readyToShow = [&] { return ready; };
  Frames(5);
  EXPECT_FALSE(more->hasObject->activeSelf());
  EXPECT_TRUE(more->noObject->activeSelf());
  EXPECT_FALSE(more->isPlaying);
  ready = true;
  Frames(1);
  EXPECT_TRUE(more->isPlaying);  // the first play starts at once
  Runtime::RunSeconds(0.3);
  EXPECT_FALSE(more->isPlaying);
  // A timer below 0.3 is compared with itself and passes; from 0.3 on it is compared with 0 and
  // fails. The line thus checks that the timer has stayed below 0.3.
  EXPECT_FLOAT_EQ(more->timer, more->timer < 0.3f ? more->timer : 0.0f);
  MoreGameAnimation::readyToShow = nullptr;
}

// ---------------------------------------------------------------- buttons and tabs

struct Tabs : Kit {
  ThreeStateButton* tab = nullptr;
  void Make(bool withDot) {
    auto* img = Img("Tab");
    img->gameObject()->AddComponent<engine::ui::Button>();
    if (withDot) Img("RedPoint", img->transform());
    // The selection look starts inactive, which means the tab is not chosen.
    Rect("SelectedImage", img->transform())->SetActive(false);
    tab = img->gameObject()->AddComponent<ThreeStateButton>();
    // The children must exist by now: the test assigns neither redPoint nor selectedObj, so the
    // tab has to find them below itself.
    tab->Reset();
  }
};

TEST_F(Tabs, ChosenTabHidesItsNoticeAndMissingDotsAreSaidOnce) {
  Make(true);
  tab->SetLight(true);
  tab->SetLight(true);
  tab->SetChoosed(true);
  EXPECT_TRUE(tab->IsChoosed());
  // Choosing the tab disables the dot's image, not its object, and the notice is remembered.
  // Leaving the tab brings the dot back without another SetLight.
  EXPECT_FALSE(tab->redPoint->enabled());
  EXPECT_FALSE(tab->GetComponent<engine::ui::Image>()->enabled());
  tab->SetChoosed(false);
  EXPECT_TRUE(tab->redPoint->enabled());
  EXPECT_TRUE(tab->redPoint->gameObject()->activeSelf());
  tab->selectedObj->SetActive(true);
  EXPECT_TRUE(tab->IsChoosed());  // read from the look, not the field

  Make(false);
  engine::LogCapture cap;
  // Three calls reach for the missing dot, but only one error may be logged.
  tab->SetResPoint(true);
  tab->SetLight(true);
  tab->SetLight(false);
  EXPECT_EQ(cap.Messages(engine::LogType::Error).size(), 1u);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "no red dot"));
}

TEST_F(Kit, ImageGroupsSwitchMembersAndForgetDestroyedOnes) {
  // The groups live in a static map that outlasts this test, so it is emptied here and again at
  // the end.
  ChangeImage::allChangeImage.clear();
  std::vector<ChangeImage*> m;
  // Two members share the name "B" to show that a name switches all its holders together.
  for (const char* n : {"A", "B", "B"}) {
    auto* go = Rect(std::string("m") + n);
    auto* c = go->AddComponent<ChangeImage>();
    c->TypeName = "Menu";
    c->ImageName = n;
    c->AddToGroupChangeImage();
    m.push_back(c);
  }
  auto* tween = m[0]->gameObject()->AddComponent<UITween>();
  Frames(1);
  m[0]->UiAnimation = tween;
  ChangeImage::ChangeImageState("Menu", "B");
  EXPECT_FALSE(m[0]->isActivate);
  EXPECT_TRUE(m[1]->isActivate && m[2]->isActivate);
  // A name that no member has switches the whole group off.
  ChangeImage::ChangeImageState("Menu", "none");
  EXPECT_FALSE(m[1]->isActivate || m[2]->isActivate);
  ChangeImage::ChangeImageState("Menu", "A");
  EXPECT_TRUE(tween->isTweening);
  // The flag is cleared by hand so that a restart of the show tween could be seen when "A" is
  // chosen again.
  tween->isTweening = false;
  ChangeImage::ChangeImageState("Menu", "A");
  EXPECT_FALSE(tween->isTweening);  // already active: no new show

  engine::Object::Destroy(m[1]->gameObject());
  Frames(1);
  // The destroyed member is dropped from its group during this switch, which leaves "A" and the
  // remaining "B".
  ChangeImage::ChangeImageState("Menu", "B");
  EXPECT_EQ(ChangeImage::allChangeImage["Menu"].size(), 2u);
  EXPECT_TRUE(m[2]->isActivate);

  engine::LogCapture cap;
  ChangeImage::ChangeImageState("Nothing", "A");
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "不存在该类型--->Nothing"));
  ChangeImage::allChangeImage.clear();
}

TEST_F(Kit, ClickSoundFollowerAndSceneActions) {
  auto* btn = Img("Buy");
  btn->rectTransform()->sizeDelta({200, 100});
  btn->rectTransform()->anchoredPosition({0, 0});
  auto* sound = btn->gameObject()->AddComponent<ButtonSoundOnClick>();
  // The test owns the clip and the component holds only a plain pointer, so the clip must stay
  // alive while the sound may play.
  auto clip = std::make_unique<engine::AudioClip>("click", 0.2f);
  sound->click = clip.get();
  Frames(1);
  ASSERT_TRUE(sound->source);
  EXPECT_FALSE(sound->source->isPlaying());
  glm::vec2 centre(960, 540);
  // The sound starts on the press itself, before the release that would complete a click.
  events->ProcessPointer(0, centre, engine::ui::PointerPhase::Down);
  EXPECT_TRUE(sound->source->isPlaying());
  events->ProcessPointer(0, centre, engine::ui::PointerPhase::Up);

  auto* follow = Img("Badge")->gameObject()->AddComponent<AttachTarget>();
  follow->isAttachActive = true;
  // With isReturn set, the follower shows the opposite of its target: hidden while the target
  // image is enabled, shown once it is disabled.
  follow->isReturn = true;
  follow->targetImage = Img("Target");
  Frames(1);
  EXPECT_FALSE(follow->BG->enabled());
  follow->targetImage->enabled(false);
  Frames(1);
  EXPECT_TRUE(follow->BG->enabled());

  auto* lock = Rect("Pause");
  TimeManager::FreezeTime(lock);
  // The scale of 0.5 is set while the freeze lock holds. It differs from both 0 and 1, so a
  // missing reset would show up as 0.5 after the unlock.
  TimeManager::scale(0.5f);
  auto* set = Rect("Panel")->AddComponent<GameObjectSet>();
  engine::Ref<engine::GameObject> panel(set->gameObject());
  // Resets the remembered scale to 1 and destroys the panel, but does not lift a lock held by
  // someone else. Time runs again only after the lock's owner releases it.
  set->DestroyRecovyTime();
  Frames(1);
  EXPECT_FLOAT_EQ(TimeManager::GetInstance()->preTimeScale, 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);  // the lock still holds
  EXPECT_FALSE(panel);
  TimeManager::UnFreezeTime(lock);
  Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  auto* later = Rect("Later")->AddComponent<GameObjectSet>();
  engine::Ref<engine::GameObject> laterGo(later->gameObject());
  // Destroy is called by its name, so this also checks that the method is registered for such
  // calls.
  engine::CallMethod(later, "Destroy", nullptr);
  Frames(1);
  EXPECT_FALSE(laterGo);
}

}  // namespace
