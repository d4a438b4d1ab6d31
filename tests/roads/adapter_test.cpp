// The spline adapter: tf ends and clamping, the tf <-> segment round trip,
// the segment range of the nearest search, averaged directions at a hairpin
// and the answers for a road without segments.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "roads/BrevanSplineAdapter.h"
#include "support/RuntimeTest.h"

namespace {

using A = BrevanSplineAdapter;

struct AdapterTest : testsupport::RuntimeTest {
  static engine::Spline* Road(std::vector<glm::vec3> pts, glm::vec3 at = {0, 0, 0},
                              engine::SplineInterpolation mode = engine::SplineInterpolation::CatmullRom) {
    auto* g = engine::GameObject::Create("Road");
    g->transform()->position(at);
    auto* s = g->AddComponent<engine::Spline>();
    s->interpolation = mode;
    s->Add(pts);
    return s;
  }
};

void ExpectVec(const glm::vec3& got, const glm::vec3& want, float eps = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

TEST_F(AdapterTest, TfEndsClampAndRoundTripThroughSegments) {
  auto* r = Road({{0, 0, 0}, {30, 0, 10}, {50, 0, 50}, {20, 0, 80}}, {5, 0, 0});
  ExpectVec(A::WorldPosition(r, 0.0f), {5, 0, 0});
  ExpectVec(A::WorldPosition(r, 1.0f), {25, 0, 80});
  ExpectVec(A::WorldPosition(r, -0.5f), {5, 0, 0});
  ExpectVec(A::WorldPosition(r, 1.5f), {25, 0, 80});
  ExpectVec(A::LocalPosition(r, 1.0f), {20, 0, 80});
  for (int i = 0; i <= 50; ++i) {
    float tf = i / 50.0f, f = -1.0f;
    auto* seg = A::TfToSegment(r, tf, f);
    ASSERT_NE(seg, nullptr);
    EXPECT_NEAR(A::SegmentToTF(seg, f), tf, 1e-5f) << tf;
    EXPECT_NEAR(A::LocalFToTF(seg, f), tf, 1e-5f);
  }
  // Right = up x forward: for a lane heading +z, +x.
  auto* straight = Road({{0, 0, 0}, {0, 0, 50}});
  ExpectVec(A::TfToRightward(straight, 0.5f), {1, 0, 0});
  ExpectVec(A::GetOrientationFast(straight, 0.5f) * glm::vec3(0, 0, 1), {0, 0, 1});
  ExpectVec(A::GetOrientationFast(straight, 0.5f, true) * glm::vec3(0, 0, 1), {0, 0, -1});
}

TEST_F(AdapterTest, NearestSearchHonoursTheSegmentRange) {
  std::vector<glm::vec3> pts;
  for (int i = 0; i <= 10; ++i) pts.push_back({i * 10.0f, 0, 0});
  auto* r = Road(pts, {0, 0, 0}, engine::SplineInterpolation::Linear);
  glm::vec3 p;
  // First 5, last 2: segment 5 alone, so a point near x 90 lands at its end.
  float tf = A::GetNearestLocalPointTF(r, {90, 0, 1}, p, 5, 2);
  ExpectVec(p, {60, 0, 0});
  EXPECT_NEAR(tf, 0.6f, 1e-5f);
  tf = A::GetNearestPointTF(r, {42, 0, 3}, p);
  EXPECT_NEAR(tf, 0.42f, 1e-5f);
  float tf2 = -1.0f;
  EXPECT_EQ(A::GetNearestPoint(r, {42, 0, 3}, p, tf2), r->ControlPoint(4));
  EXPECT_NEAR(tf2, 0.42f, 1e-5f);
}

TEST_F(AdapterTest, AveragedForwardOfAHairpinIsZero) {
  // Out along +x and straight back: the tangents either side of the turn
  // cancel.
  auto* r = Road({{0, 0, 0}, {50, 0, 0}, {0, 0, 0}}, {0, 0, 0}, engine::SplineInterpolation::Linear);
  ExpectVec(A::TfToForwardAverage(r, 0.5f, 0.1f), {0, 0, 0});
  ExpectVec(A::TfToForwardAverage(r, 0.25f, 0.1f), {1, 0, 0});
  ExpectVec(A::TfToUpwardAverage(r, 0.25f, 0.1f), {0, 1, 0});
}

TEST_F(AdapterTest, ARoadWithoutSegmentsAnswersNothing) {
  engine::LogCapture log;
  auto* r = Road({{1, 0, 1}}, {7, 0, 0});
  glm::vec3 p(9.0f);
  EXPECT_FLOAT_EQ(A::GetNearestPointTF(r, {0, 0, 0}, p), -1.0f);
  EXPECT_EQ(A::TfToSegment(r, 0.5f), nullptr);
  ExpectVec(A::WorldPosition(r, 0.5f), {7, 0, 0});
  ExpectVec(A::TfToForward(r, 0.5f), {0, 0, 0});
  ExpectVec(A::TfToRightward(r, 0.5f), {0, 0, 0});
  EXPECT_FLOAT_EQ(A::GetOrientationFast(r, 0.5f).w, 1.0f);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Road"));
}

}  // namespace
