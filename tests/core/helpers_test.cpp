// Rig, transform and visual helper components: ground search by ray cast,
// group centre, per-axis copy, adjustments, IK weights, the sprite
// animation's timing and loops, and the trigger filter.
#include <gtest/gtest.h>

#include <memory>

#include "core/Helpers/RigHelpers.h"
#include "core/Helpers/VisualHelpers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

using engine::Runtime;

namespace {

// Brings the runtime up for each test without loading the build list, so a test sees the objects
// it creates itself.
struct Helpers : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
  }
  void TearDown() override {
    // The time scale is put back before shutdown, so that a test which changed it does not affect
    // the next one.
    engine::Time::timeScale(1.0f);
    engine::Runtime::Shutdown();
  }
  // A thin slab whose top face lies at y = top.
  static engine::BoxCollider* Slab(const std::string& name, float top, bool trigger = false) {
    auto* go = engine::GameObject::Create(name);
    // The box is 0.001 thick and placed by its centre, so half of that is subtracted: for top =
    // 0.5 the centre is 0.4995 and the upper face 0.5.
    go->transform()->position({0, top - 0.0005f, 0});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size({10, 0.001f, 10});
    box->isTrigger(trigger);
    return box;
  }
};

TEST_F(Helpers, GroundSearchTakesTheHighestQualifyingHit) {
  const glm::vec3 src(0, 0, 0);
  // An unlikely value for a normal, so that a search without a hit can be seen to leave it alone.
  glm::vec3 normal(7, 7, 7);
  engine::Collider* hit = nullptr;
  // Nothing under the point: the source, the normal and collider left alone.
  glm::vec3 p = SetGroundPosition::GetGroundPosition(src, 1.0f, 0xFFFFFFFFu, normal, hit, GroundPositionType::Both);
  EXPECT_EQ(p, src);
  EXPECT_EQ(normal, glm::vec3(7, 7, 7));
  EXPECT_EQ(hit, nullptr);

  auto* floor = Slab("Floor", -0.5f);
  auto* roof = Slab("Roof", 0.5f);
  // The trigger lies above the roof, yet the typed search below still answers 0.5 for Both, so
  // triggers are not counted there.
  Slab("GroundZone", 0.8f, true);
  struct Case {
    GroundPositionType type;
    float y;
    engine::Collider* collider;
  } cases[] = {
      {GroundPositionType::Higher, 0.5f, roof},  // the floor below is not taken
      {GroundPositionType::Lower, -0.5f, floor},
      {GroundPositionType::Both, 0.5f, roof},
  };
  // The outputs carry over from one round to the next, so a case that failed to write its collider
  // would show the previous one.
  for (const Case& c : cases) {
    p = SetGroundPosition::GetGroundPosition(src, 1.0f, 0xFFFFFFFFu, normal, hit, c.type);
    EXPECT_NEAR(p.y, c.y, 1e-3f) << static_cast<int>(c.type);
    EXPECT_EQ(hit, c.collider);
  }
  EXPECT_NEAR(normal.y, 1.0f, 1e-4f);
  // The three-argument form counts a trigger named "Ground".
  EXPECT_NEAR(SetGroundPosition::GetGroundPosition(src, 1.0f, 0xFFFFFFFFu).y, 0.8f, 1e-3f);
}

TEST_F(Helpers, SnappingWithoutGroundLiftsByTheOffsetAndKeepsTheObjectActive) {
  auto* go = engine::GameObject::Create("Worker");
  go->transform()->position({3, 2, 1});
  auto* snap = go->AddComponent<SetGroundPosition>();
  snap->groundLayer = 0xFFFFFFFFu;
  snap->setUpDirection = true;
  // No ground was created, so the search finds nothing and the fixed lift of 0.05 is added to the
  // present height, 2. The result is returned and also applied to the object.
  glm::vec3 r = snap->GetGroundPosition(true, true);
  EXPECT_NEAR(r.y, 2.05f, 1e-5f);
  EXPECT_NEAR(go->transform()->position().y, 2.05f, 1e-5f);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_NEAR(go->transform()->up().y, 1.0f, 1e-5f);  // no normal: orientation kept
}

TEST_F(Helpers, CentreCopyAdjustAndWeights) {
  auto* centre = engine::GameObject::Create("Centre")->AddComponent<TransformCenterPositionTrack>();
  centre->Reset();
  for (float x : {0.0f, 1.0f, 10.0f}) {
    auto* item = engine::GameObject::Create("i");
    item->transform()->position({x, 0, 0});
    centre->itemList.emplace_back(item->transform());
  }
  centre->TrackCenterPosition();
  // The items span 0 to 10 on x, giving 5; an average would be 11 / 3, about 3.67.
  EXPECT_FLOAT_EQ(centre->transform()->position().x, 5.0f);  // the box centre, not the average

  auto* target = engine::GameObject::Create("Target");
  target->transform()->position({4, 5, 6});
  auto* track = engine::GameObject::Create("Follower")->AddComponent<TransformTrack>();
  track->Reset();
  track->transform()->position({1, 2, 3});
  track->targetTrackPositionTransform = target->transform();
  // A 1 copies that axis from the target and a 0 keeps the follower's own, so (1, 2, 3) following
  // (4, 5, 6) becomes (4, 2, 6).
  track->trackPositionFlag = {1, 0, 1};
  track->TrackInfo();
  EXPECT_EQ(track->transform()->position(), glm::vec3(4, 2, 6));

  auto* adj = engine::GameObject::Create("Grow")->AddComponent<TransformAdjust>();
  adj->targetProperties = TransformProperties::Scale;
  adj->targetCaculation = TransformAdjustCalculation::multiply;
  adj->adjustValue = {2, 2, 2};
  adj->Adjust();
  // Adjustments build on the current value: a scale of 1 becomes 2 and then 4.
  adj->Adjust();
  EXPECT_EQ(adj->transform()->localScale(), glm::vec3(4, 4, 4));

  auto* ik = engine::GameObject::Create("Rig")->AddComponent<AnimatorIKControl>();
  ik->iKConfigures.resize(2);
  ik->iKHintConfigures.resize(3);
  // Sets the weight of all the hints but leaves the main IK entries at their default of 1.
  ik->SetIkHintControlWeight(0.25f);
  for (auto& h : ik->iKHintConfigures) EXPECT_FLOAT_EQ(h.weight, 0.25f);
  EXPECT_FLOAT_EQ(ik->iKConfigures[0].weight, 1.0f);

  engine::LogCapture cap;
  auto* layer = engine::GameObject::Create("Road")->AddComponent<SetGameObjectLayer>();
  layer->targetlayerName = "NoSuchLayer";
  layer->SetToTargetLayer();
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "no layer named \"NoSuchLayer\""));
}

struct Sprites : Helpers {
  // The animation data receives raw pointers, so the sprites must live here. They outlast the
  // runtime, because TearDown shuts it down before the fixture's members are destroyed.
  std::vector<std::unique_ptr<engine::ui::Sprite>> owned;
  SpriteAnimation* anim = nullptr;
  SpriteAnimationData* data = nullptr;
  void Make(int count, int loop) {
    auto* go = engine::GameObject::Create("Flame", nullptr, true);
    auto* img = go->AddComponent<engine::ui::Image>();
    data = go->AddComponent<SpriteAnimationData>();
    for (int i = 0; i < count; ++i) {
      owned.push_back(engine::ui::Sprite::Create("s" + std::to_string(i), {8, 8}));
      data->spriteList.emplace_back(owned.back().get());
    }
    owned.push_back(engine::ui::Sprite::Create("stop", {8, 8}));
    data->stopSprite = owned.back().get();
    // The length is derived from the sprite list, so this has to follow the loop that fills it.
    data->CaculateAnimationInfo();
    anim = go->AddComponent<SpriteAnimation>();
    anim->targetGraphic = img;
    anim->spriteDatas = data;
    // A negative count plays without end; a positive one is the number of passes. Calling Make
    // again points anim and data at a new object.
    anim->loop = loop;
  }
  std::string Shown() const { return anim->targetGraphic->sprite ? anim->targetGraphic->sprite->name() : "-"; }
};

TEST_F(Sprites, TwoLoopsOfFourAtTwelveFramesASecond) {
  Runtime::SetClock(std::make_unique<engine::FixedClock>(1.0 / 120.0));
  Make(4, 2);
  std::vector<std::string> seen;
  double stoppedAt = -1;
  // 240 steps of 1/120 s bound the wait at 2 seconds, so an animation that never stops fails the
  // checks and does not hang the test.
  for (int i = 0; i < 240 && stoppedAt < 0; ++i) {
    Runtime::Step();
    // After the stop the image shows the stop sprite, so the index is recorded instead; that is
    // where the final s0 comes from.
    std::string now = anim->playing() ? Shown() : "s" + std::to_string(anim->spriteIndex);
    if (!anim->playing()) stoppedAt = engine::Time::unscaledTime();
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
  // The frame that reaches the second s3 stops the play (the index is
  // rewound, the stop sprite shown).
  EXPECT_EQ(seen, (std::vector<std::string>{"s0", "s1", "s2", "s3", "s0", "s1", "s2", "s0"}));
  EXPECT_EQ(Shown(), "stop");
  // The second s3 is the eighth frame and begins after seven intervals of 1/12 s. The tolerance is
  // a little more than one clock step.
  EXPECT_NEAR(stoppedAt, 7.0 / 12.0, 0.01);
}

TEST_F(Sprites, PauseResumesStopRewindsBackwardsWraps) {
  Runtime::SetClock(std::make_unique<engine::FixedClock>(1.0 / 120.0));
  Make(4, -1);
  // 0.18 s at twelve frames a second is 2.16 frames, hence s2.
  Runtime::RunSeconds(0.18);  // frame 2
  EXPECT_EQ(Shown(), "s2");
  anim->Pause();
  Runtime::RunSeconds(0.5);
  anim->Play();
  // Half a second passed while paused. Had it counted, the picture would have moved on by six
  // frames.
  Runtime::Step();
  EXPECT_EQ(Shown(), "s2");
  anim->Stop();
  anim->Play();
  Runtime::Step();
  EXPECT_EQ(Shown(), "s0");
  anim->speed = -1.0f;
  // 0.12 s is longer than one frame interval and shorter than two, so playing backwards from s0
  // goes back a single frame and wraps to s3.
  Runtime::RunSeconds(0.12);
  EXPECT_EQ(Shown(), "s3");  // below frame 0 comes the last one

  // The frame-list derivation, and an interval of 0 played at the list's rate.
  Make(10, -1);
  // Ten frames at twelve a second last 0.8333 s, kept rounded to two decimals.
  EXPECT_FLOAT_EQ(data->length, 0.83f);
  EXPECT_EQ(data->animationLength, "0.83 seconds");
  engine::LogCapture cap;
  data->frameInterval = 0.0f;
  // At twelve frames a second 0.2 s is 2.4 frames, so s2 is due. The zero interval is reported and
  // never used as a rate.
  Runtime::RunSeconds(0.2);
  EXPECT_EQ(Shown(), "s2");
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "frame interval 0"));

  Make(0, 3);  // an empty list shows nothing and a counted play ends
  Runtime::RunFrames(2);
  EXPECT_FALSE(anim->playing());
}

TEST_F(Helpers, TriggerFilterByWordAndLayer) {
  auto* zone = engine::GameObject::Create("Zone")->AddComponent<ColliderTrigger>();
  zone->specialKeyWord = "Ground";
  // The mask has one bit per layer; with bit 8 set, layer 8 passes and layer 9 does not.
  zone->triggerLayers = 1u << 8;
  struct Case {
    const char* name;
    int layer;
    bool fires;
  } cases[] = {{"GroundBlock", 8, true}, {"GroundBlock", 9, false}, {"Road", 8, false}, {"groundblock", 8, false}};
  for (const Case& c : cases) {
    auto* go = engine::GameObject::Create(c.name);
    go->layer(c.layer);
    auto* col = go->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(zone->CheckTriggerCondition(*col), c.fires) << c.name << " on " << c.layer;
  }
  int entered = 0;
  zone->triggerEnterEvent.AddListener([&] { ++entered; });
  auto* block = engine::GameObject::Create("GroundBlock");
  block->layer(8);
  // The handler is called directly, so the filter and the event are tested together without a
  // physics step.
  zone->OnTriggerEnter(*block->AddComponent<engine::BoxCollider>());
  EXPECT_EQ(entered, 1);
}

}  // namespace
