// Spline editing tools (joining, thinning and splitting, selecting, nearest
// point) and the spline walker's end rules, hooks and world placement.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "tools/spline/BrevanSplineConnector.h"
#include "tools/spline/SplineWalker.h"

namespace {

using engine::Spline;

// Each test runs between its own Init and Shutdown. Play mode is switched off after Init, and a
// test that needs it switches it on again itself.
struct SplineToolsTest : ::testing::Test {
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
    engine::Application::isPlaying(false);  // the tools run in authoring mode
  }
  void TearDown() override { engine::Runtime::Shutdown(); }
  // Parenting without keeping the world position leaves the new object's local placement as it is.
  // Linear interpolation makes each leg a straight line, so the expected distances can be worked
  // out from the points.
  static Spline* Make(const std::string& name, std::vector<glm::vec3> pts, engine::Transform* parent = nullptr) {
    auto* g = engine::GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent, false);
    auto* s = g->AddComponent<Spline>();
    s->interpolation = engine::SplineInterpolation::Linear;
    s->Add(pts);
    return s;
  }
  // Reduces a spline to the x of its control points in order, which is enough where the points lie
  // along x.
  static std::vector<float> Xs(const Spline* s) {
    std::vector<float> v;
    for (auto* cp : s->ControlPoints()) v.push_back(cp->position().x);
    return v;
  }
};

TEST_F(SplineToolsTest, ConnectorJoinsMeetingEndsAndKeepsSearching) {
  auto* root = engine::GameObject::Create("Roads");
  Spline* a = Make("A", {{-10, 0, 0}, {0, 0, 0}}, root->transform());
  Spline* b = Make("B", {{0.3f, 2, 0}, {10, 2, 0}}, root->transform());
  // C starts 10.2 away from A's first end and only comes within reach once B has been added: A
  // then ends at 10, and the gap is 0.2. Both joins must therefore happen in one call.
  Spline* c = Make("C", {{10.2f, 0, 0}, {20, 0, 0}}, root->transform());
  auto* tool = root->AddComponent<BrevanSplineConnector>();
  // Collects the splines below the root, so they have to exist before this call.
  tool->Reset();
  ASSERT_EQ(tool->sourceSplineList.size(), 3u);
  engine::LogCapture log;
  tool->ConnectBrevanSplines();
  EXPECT_TRUE(log.Contains("Connect : A --> B"));
  EXPECT_TRUE(log.Contains("Connect : A --> C"));
  EXPECT_EQ(tool->sourceSplineList.size(), 1u);
  EXPECT_EQ(Xs(a), (std::vector<float>{-10, 0, 10, 20}));  // B and C without their first points
  // No step runs between the join and this check, so the merged splines must be gone as soon as
  // the call returns.
  EXPECT_FALSE(engine::IsAlive(b));
  EXPECT_FALSE(engine::IsAlive(c));
  // With the height counted, B's start is about 2.02 away: nothing joins.
  auto* other = engine::GameObject::Create("Other");
  Make("A2", {{-10, 0, 0}, {0, 0, 0}}, other->transform());
  Make("B2", {{0.3f, 2, 0}, {10, 2, 0}}, other->transform());
  auto* strict = other->AddComponent<BrevanSplineConnector>();
  strict->ignoreHeighOffset = false;
  strict->Reset();
  strict->ConnectBrevanSplines();
  EXPECT_EQ(strict->sourceSplineList.size(), 2u);
}

TEST_F(SplineToolsTest, FirstToFirstMergesTheShorterIntoTheLonger) {
  auto* root = engine::GameObject::Create("Roads");
  Spline* a = Make("A", {{0, 0, 0}, {-5, 0, 0}, {-10, 0, 0}}, root->transform());
  Spline* b = Make("B", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {15, 0, 0}, {20, 0, 0}}, root->transform());
  auto* tool = root->AddComponent<BrevanSplineConnector>();
  tool->targetConnectType = BrevanSplineConnectorType::FirstConnectFirst;
  tool->Reset();
  tool->ConnectBrevanSplines();
  EXPECT_FALSE(engine::IsAlive(a));
  // A's three points are put in front of B's five in reverse order, so that the path runs on in
  // one direction. The shared point at 0 is kept once: 3 + 5 - 1 = 7.
  EXPECT_EQ(Xs(b), (std::vector<float>{-10, -5, 0, 5, 10, 15, 20}));
}

TEST_F(SplineToolsTest, SegmentManagerThinsStraightRunsAndSplitsLongGaps) {
  auto* m = engine::GameObject::Create("Manager")->AddComponent<BrevanSplineSegmentManager>();
  // The first and last points stay in both cases. In the second, the point at 24 goes although it
  // is 12 past the one before it; it lies only 6 short of the end.
  struct Cull {
    std::vector<float> in, want;
  } culls[] = {{{0, 5, 10, 15, 20}, {0, 10, 20}}, {{0, 12, 24, 30}, {0, 12, 30}}};
  for (const Cull& c : culls) {
    std::vector<glm::vec3> pts;
    for (float x : c.in) pts.push_back({x, 0, 0});
    Spline* s = Make("S", pts);
    m->CullSegment(s);
    EXPECT_EQ(Xs(s), c.want);
  }
  // A sharp bend keeps its point however close.
  Spline* bend = Make("Bend", {{0, 0, 0}, {2, 0, 0}, {2, 0, 30}});
  // The middle point is just 2 from the first, closer than points that were dropped from the
  // straight runs above, but the path turns by 90 degrees there.
  m->CullSegment(bend);
  EXPECT_EQ(bend->ControlPointCount(), 3);
  m->maxDistance = 10.0f;
  // With a limit of 10, a gap of 35 gets two full steps, and the remaining 15 is cut into halves
  // of 7.5. A gap of 16 becomes two of 8, while 14 stays whole though it is above the limit.
  struct Split {
    float gap;
    std::vector<float> want;
  } splits[] = {{35, {0, 10, 20, 27.5f, 35}}, {16, {0, 8, 16}}, {14, {0, 14}}};
  for (const Split& c : splits) {
    Spline* s = Make("Gap", {{0, 0, 0}, {c.gap, 0, 0}});
    m->AddSegment(s);
    auto xs = Xs(s);
    ASSERT_EQ(xs.size(), c.want.size()) << c.gap;
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.want[i], 1e-3f);
  }
  engine::LogCapture log;
  // Steps of length 0 would never cover the gap, so the call has to refuse with an error and leave
  // the two points as they were.
  m->maxDistance = 0.0f;
  Spline* s = Make("Zero", {{0, 0, 0}, {50, 0, 0}});
  m->AddSegment(s);
  EXPECT_EQ(s->ControlPointCount(), 2);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "maxDistance must be above 0"));
}

TEST_F(SplineToolsTest, SelectorAndNearestPoint) {
  auto* root = engine::GameObject::Create("Root");
  auto* group = engine::GameObject::Create("RoadGroup");
  group->transform()->SetParent(root->transform(), false);
  Spline* s1 = Make("S1", {{0, 0, 0}, {1, 0, 0}}, group->transform());
  Spline* s2 = Make("S2", {{0, 0, 0}, {1, 0, 0}}, root->transform());
  Make("Inner", {{0, 0, 0}, {1, 0, 0}}, s2->transform());  // below a spline: not searched
  auto* sel = root->AddComponent<BrevanSplineSelector>();
  sel->root = root->transform();
  sel->SearchChildrenSpline();
  EXPECT_EQ(sel->childrenSpline.size(), 2u);
  // Matches part of the parent's name: S1 hangs under RoadGroup and stays, S2 hangs under Root and
  // drops out. The new search replaces the earlier list and does not add to it.
  sel->parentKeyStr = "Group";
  sel->SearchChildrenSpline();
  ASSERT_EQ(sel->childrenSpline.size(), 1u);
  EXPECT_EQ(sel->childrenSpline[0].get(), s1);
  auto* custom = s2->gameObject()->AddComponent<BrevanSplineCustom>();
  custom->Reset();
  custom->paintedPosition = {0.9f, 0, 0};
  // Only control points are candidates. The painted position lies on the segment itself, at
  // distance 0, yet the expected answer is the point at x 1, which is 0.1 away; the other is 0.9
  // away.
  custom->CheckNearestPoint();
  EXPECT_EQ(custom->nearstPoint.get(), s2->ControlPoint(1));
  EXPECT_NEAR(custom->minDistance, 0.1f, 1e-5f);
}

TEST_F(SplineToolsTest, WalkerEndsHooksAndWorldPlacement) {
  engine::Application::isPlaying(true);
  Spline* s = Make("Path", {{0, 0, 0}, {0, 0, 10}});
  // The path's own points have x 0, so a walker at x 10 shows that the spline's position was
  // added.
  s->transform()->position({10, 0, 0});
  // All three walkers cover the same way, 0.415 past the end. Clamp stays at 1, PingPong turns
  // round and stands at 1 - 0.415 = 0.585 facing back, and Loop starts again at 0 and reaches
  // 0.415.
  struct Case {
    engine::SplineClamping clamping;
    float tf;
    bool forward;
  } cases[] = {{engine::SplineClamping::Clamp, 1.0f, true},
               {engine::SplineClamping::PingPong, 0.585f, false},
               {engine::SplineClamping::Loop, 0.415f, true}};
  for (const Case& c : cases) {
    auto* w = engine::GameObject::Create("Walker")->AddComponent<SplineWalker>();
    w->Spline = s;
    w->Speed = -0.9f;  // made positive at start
    w->InitialF = 0.2f;
    w->Clamping = c.clamping;
    w->useWorldPosition = true;
    engine::Runtime::Step();  // start: placed at 0.2, shifted with the spline
    EXPECT_FLOAT_EQ(w->Speed, 0.9f);
    EXPECT_NEAR(w->transform()->position().x, 10.0f, 1e-4f);
    for (int i = 0; i < 80; ++i) engine::Runtime::Step();  // 81 moves of 0.015 from 0.2: 1.415
    EXPECT_NEAR(w->TF(), c.tf, 0.002f);
    EXPECT_EQ(w->Forward, c.forward);
    // Removed at once, so that this walker does not go on moving during the next case.
    engine::Object::DestroyImmediate(w->gameObject());
  }
  // In the physics step only.
  auto* w = engine::GameObject::Create("Walker")->AddComponent<SplineWalker>();
  w->Spline = s;
  w->Speed = 1.0f;
  w->UpdateIn = SplineUpdateLocation::FixedUpdate;
  engine::Runtime::Step();
  // Read after the first step, so the walker's start is left out of the measured distance. Half a
  // second at speed 1 then adds 0.5, give or take a few physics steps.
  float at = w->TF();
  engine::Runtime::RunSeconds(0.5);
  EXPECT_NEAR(w->TF() - at, 0.5f, 0.05f);
  // Walking backwards, the start is measured from the far end: 1 - 0.2 = 0.8.
  w->InitPath(s, false, 0.2f);
  EXPECT_FLOAT_EQ(w->InitialF, 0.8f);
  EXPECT_FALSE(w->Forward);
}

}  // namespace
