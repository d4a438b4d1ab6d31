// Splines: the arc-length parametrisation (tf and segment fractions are
// distance fractions), segment lookup at the ends and boundaries, nearest
// points against a dense scan, moves with the three end rules, editing, and
// the refusal of splines with too few or coincident points.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/spline/Spline.h"
#include "support/RuntimeTest.h"

namespace {

using engine::Spline;
using engine::SplineClamping;
using engine::SplineControlPoint;
using engine::SplineInterpolation;

struct SplineTest : testsupport::RuntimeTest {
  static Spline* Make(std::vector<glm::vec3> pts, SplineInterpolation mode = SplineInterpolation::CatmullRom,
                      const glm::vec3& at = glm::vec3(0.0f)) {
    auto* g = engine::GameObject::Create("Road");
    g->transform()->position(at);
    auto* s = g->AddComponent<Spline>();
    s->interpolation = mode;
    s->Add(pts);
    return s;
  }
};

void ExpectVec(const glm::vec3& got, const glm::vec3& want, float eps = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, eps) << "got (" << got.x << ", " << got.y << ", " << got.z << ")";
  EXPECT_NEAR(got.y, want.y, eps) << "got (" << got.x << ", " << got.y << ", " << got.z << ")";
  EXPECT_NEAR(got.z, want.z, eps) << "got (" << got.x << ", " << got.y << ", " << got.z << ")";
}

TEST_F(SplineTest, TfIsADistanceFractionOnEveryInterpolation) {
  for (auto mode : {SplineInterpolation::Linear, SplineInterpolation::CatmullRom}) {
    // Uneven segments: 10 then 30 along x.
    Spline* s = Make({{0, 0, 0}, {10, 0, 0}, {40, 0, 0}}, mode);
    ASSERT_TRUE(s->IsInitialized());
    EXPECT_NEAR(s->Length(), 40.0f, 0.05f);
    ExpectVec(s->Interpolate(0.0f), {0, 0, 0});
    ExpectVec(s->Interpolate(1.0f), {40, 0, 0});
    ExpectVec(s->Interpolate(0.5f), {20, 0, 0}, 0.1f);
    float f = 0.0f;
    SplineControlPoint* seg = s->TFToSegment(0.625f, f);  // distance 25: 15 into the second segment
    ASSERT_EQ(seg, s->ControlPoint(1));
    EXPECT_NEAR(f, 0.5f, 0.01f);
    ExpectVec(seg->Interpolate(f), {25, 0, 0}, 0.1f);
    ExpectVec(s->GetTangent(0.3f), {1, 0, 0});
    ExpectVec(s->GetOrientationUpFast(0.3f), {0, 1, 0});
  }
}

TEST_F(SplineTest, SegmentLookupClampsAndStartsSegmentsAtTheirPoints) {
  Spline* s = Make({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}}, SplineInterpolation::Linear);
  float local = -1.0f;
  EXPECT_EQ(s->DistanceToSegment(-5.0f, local), s->ControlPoint(0));
  EXPECT_FLOAT_EQ(local, 0.0f);
  EXPECT_EQ(s->DistanceToSegment(10.0f, local), s->ControlPoint(1));  // a boundary begins the next segment
  EXPECT_FLOAT_EQ(local, 0.0f);
  EXPECT_EQ(s->DistanceToSegment(99.0f, local), s->ControlPoint(2));  // past the end: the last segment's end
  EXPECT_FLOAT_EQ(local, 10.0f);
  EXPECT_EQ(s->SegmentCount(), 3);
  EXPECT_EQ(s->ControlPoint(3)->SegmentIndex(), -1);
  EXPECT_NEAR(s->ControlPoint(2)->TF(), 2.0f / 3.0f, 1e-5f);
  EXPECT_EQ(s->LastVisibleControlPoint(), s->ControlPoint(3));
  EXPECT_EQ(s->ControlPoint(1)->NextControlPoint(), s->ControlPoint(2));
}

TEST_F(SplineTest, NearestPointMatchesADenseScanAndPrefersTheLaterSegmentOnTies) {
  // A bent road: the nearest point must agree with a scan of 20,000 samples.
  Spline* s = Make({{0, 0, 0}, {40, 0, 10}, {60, 0, 60}, {20, 0, 90}, {-30, 0, 80}});
  ASSERT_TRUE(s->IsInitialized());
  for (glm::vec3 q : {glm::vec3(30, 0, 40), glm::vec3(-10, 5, 10), glm::vec3(70, 0, 0), glm::vec3(0, 0, 100)}) {
    float brute = FLT_MAX;
    for (int i = 0; i <= 20000; ++i) brute = std::min(brute, glm::length(s->Interpolate(i / 20000.0f) - q));
    glm::vec3 p;
    float tf = s->GetNearestPointTF(q, &p);
    EXPECT_LE(glm::length(p - q), brute + 0.005f);
    ExpectVec(s->Interpolate(tf), p, 0.01f);
  }
  // Straight line: the point beside the shared control point at x 10 is
  // equally near the end of segment 0 and the start of segment 1.
  Spline* line = Make({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, SplineInterpolation::Linear);
  int seg = -1;
  float f = -1.0f;
  line->GetNearestPointTF({10, 0, 5}, nullptr, 0, -1, &seg, &f);
  EXPECT_EQ(seg, 1);
  EXPECT_FLOAT_EQ(f, 0.0f);
  // Search limited to one segment, even when the range is reversed.
  line->GetNearestPointTF({19, 0, 0}, nullptr, 0, 0, &seg, &f);
  EXPECT_EQ(seg, 0);
  EXPECT_FLOAT_EQ(f, 1.0f);
}

TEST_F(SplineTest, NearestPointAndPositionsFollowTheSplineObject) {
  Spline* s = Make({{0, 0, 0}, {10, 0, 0}}, SplineInterpolation::Linear, {100, 0, 0});
  glm::vec3 p;
  float tf = s->GetNearestPointTF(s->ToLocal({105, 0, 3}), &p);
  EXPECT_NEAR(tf, 0.5f, 1e-4f);
  ExpectVec(s->ToWorld(p), {105, 0, 0});
}

TEST_F(SplineTest, MovesClampLoopAndPingPong) {
  Spline* s = Make({{0, 0, 0}, {0, 0, 100}}, SplineInterpolation::Linear);
  struct Case {
    SplineClamping clamping;
    float wantTf;
    int wantDir;
  } cases[] = {{SplineClamping::Clamp, 1.0f, 1}, {SplineClamping::Loop, 0.1f, 1}, {SplineClamping::PingPong, 0.9f, -1}};
  for (const Case& c : cases) {
    float tf = 0.8f;
    int dir = 1;
    glm::vec3 p = s->MoveBy(tf, dir, 30.0f, c.clamping);
    EXPECT_NEAR(tf, c.wantTf, 1e-5f);
    EXPECT_EQ(dir, c.wantDir);
    ExpectVec(p, {0, 0, c.wantTf * 100.0f});
  }
  float tf = 0.5f;
  int dir = -1;
  s->Move(tf, dir, 0.2f, SplineClamping::Clamp);
  EXPECT_NEAR(tf, 0.3f, 1e-6f);
}

TEST_F(SplineTest, EditsRefreshTheCurve) {
  engine::Application::isPlaying(false);  // authoring: destroys happen at once
  Spline* s = Make({{0, 0, 0}, {0, 0, 10}, {0, 0, 30}}, SplineInterpolation::Linear);
  SplineControlPoint* mid = s->InsertAfter(s->ControlPoint(1));
  ASSERT_NE(mid, nullptr);
  EXPECT_EQ(s->ControlPointCount(), 4);
  ExpectVec(s->ControlPoint(2)->localPosition(), {0, 0, 20});
  s->Delete(s->ControlPoint(0));
  EXPECT_EQ(s->ControlPointCount(), 3);
  EXPECT_NEAR(s->Length(), 20.0f, 1e-4f);
  // A direct transform move is seen after Refresh.
  s->ControlPoint(2)->transform()->localPosition({0, 0, 50});
  s->Refresh();
  EXPECT_NEAR(s->Length(), 40.0f, 1e-4f);
  engine::Application::isPlaying(true);
}

TEST_F(SplineTest, TooFewOrCoincidentPointsAreRefusedWithTheObjectNamed) {
  engine::LogCapture log;
  Spline* one = Make({{1, 2, 3}});
  EXPECT_FALSE(one->IsInitialized());
  EXPECT_EQ(one->SegmentCount(), 0);
  EXPECT_FLOAT_EQ(one->GetNearestPointTF({0, 0, 0}), -1.0f);
  float f0 = 0.0f;
  EXPECT_EQ(one->TFToSegment(0.5f, f0), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Spline 'Road': 1 control point(s)"));
  Spline* twin = Make({{0, 0, 0}, {0, 0, 0}, {5, 0, 0}});
  EXPECT_EQ(twin->SegmentCount(), 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "control points 0 and 1 coincide"));
  ExpectVec(twin->Interpolate(0.5f), {0, 0, 0});
}

}  // namespace
