// Transforms: Euler angles (applied z, then x, then y; read back in
// [0, 360)), re-parenting with and without keeping the world pose, point
// conversions, and rectangles placed by anchors, pivot and size.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::GameObject;

// Compares each component on its own with an absolute tolerance and prints the whole vector on a
// miss. Angles are not wrapped, so 359.999 against 0 fails even though both name nearly the same
// turn.
void ExpectVec(const glm::vec3& got, const glm::vec3& want, float eps = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, eps) << "got (" << got.x << ", " << got.y << ", " << got.z << ")";
  EXPECT_NEAR(got.y, want.y, eps) << "got (" << got.x << ", " << got.y << ", " << got.z << ")";
  EXPECT_NEAR(got.z, want.z, eps) << "got (" << got.x << ", " << got.y << ", " << got.z << ")";
}
void ExpectVec2(const glm::vec2& got, const glm::vec2& want, float eps = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, eps) << "got (" << got.x << ", " << got.y << ")";
  EXPECT_NEAR(got.y, want.y, eps) << "got (" << got.x << ", " << got.y << ")";
}
// A quaternion and its negation describe the same rotation, so the absolute value of the dot
// product is compared with 1. Both inputs are normalized first, or their lengths would change the
// result.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
  EXPECT_NEAR(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f, 1e-5f);
}

class Transforms : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    engine::Runtime::Init(std::move(o));
  }
  // Every test gets its own world: objects made in one test must not be used after this call.
  void TearDown() override { engine::Runtime::Shutdown(); }
};

TEST_F(Transforms, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    glm::vec3 in, out;
  };
  // Pitch reads back through its sine, so 120 folds to 60 with y and z each turned by 180: the
  // numbers differ from the input but the rotation is the same. At pitch 90, y and z turn about
  // the same axis, and the expected split puts all 30 degrees in y. The -1e-5 entry must give 0,
  // because adding 360 to it in float rounds to exactly 360, which lies outside the range.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},          {{-90, 0, 0}, {270, 0, 0}},      {{0, -30, 0}, {0, 330, 0}},
      {{10, 370, -5}, {10, 10, 355}},  {{0, 0, 720}, {0, 0, 0}},        {{-30, 45, 60}, {330, 45, 60}},
      {{45, 180, 0}, {45, 180, 0}},    {{120, 0, 0}, {60, 180, 180}},   {{-1e-5f, 0, 0}, {0, 0, 0}},
      {{0, 359.5f, 0}, {0, 359.5f, 0}}, {{90, 30, 0}, {90, 30, 0}},
  };
  auto* t = GameObject::Create("E")->transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "in (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
    t->localEulerAngles(c.in);
    glm::vec3 e = t->localEulerAngles();
    ExpectVec(e, c.out, 2e-3f);
    // The angles may legitimately differ from the input, as with 120, so the rotation they rebuild
    // is checked as well.
    ExpectSameRotation(engine::EulerToQuat(e), engine::EulerToQuat(c.in));
  }
  // Any rotation reads back as angles in [0, 360) that rebuild it.
  std::mt19937 rng(7);
  // The range covers two full turns either way, so both negative angles and angles beyond one turn
  // have to be wrapped.
  std::uniform_real_distribution<float> deg(-720.0f, 720.0f);
  for (int i = 0; i < 500; ++i) {
    glm::vec3 in(deg(rng), deg(rng), deg(rng));
    glm::vec3 e = engine::QuatToEuler(engine::EulerToQuat(in));
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(e[k], 0.0f);
      // The bound is strict: a full turn has to read as 0, not 360.
      EXPECT_LT(e[k], 360.0f);
    }
    ExpectSameRotation(engine::EulerToQuat(e), engine::EulerToQuat(in));
  }
}

TEST_F(Transforms, EulerAnglesApplyZThenXThenY) {
  auto rotate = [](glm::vec3 euler, glm::vec3 v) { return engine::EulerToQuat(euler) * v; };
  ExpectVec(rotate({0, 90, 0}, {0, 0, 1}), {1, 0, 0});    // yaw 90: forward turns to +x
  ExpectVec(rotate({90, 0, 0}, {0, 0, 1}), {0, -1, 0});   // pitch 90: forward looks down
  // Pitch turns forward to down, and yaw then leaves down unchanged. With yaw first, forward would
  // become +x, which pitch leaves alone, giving (1, 0, 0).
  ExpectVec(rotate({90, 90, 0}, {0, 0, 1}), {0, -1, 0});  // x before y
  // Roll takes +x to +y and pitch takes +y to +z. In the other order the result would be +y.
  ExpectVec(rotate({90, 0, 90}, {1, 0, 0}), {0, 0, 1});   // z before x
  ExpectVec(rotate({0, 90, 90}, {1, 0, 0}), {0, 1, 0});   // z before y

  auto* t = GameObject::Create("Dir")->transform();
  t->eulerAngles({0, 90, 0});
  ExpectVec(t->forward(), {1, 0, 0});
  ExpectVec(t->right(), {0, 0, -1});
  ExpectVec(t->up(), {0, 1, 0});
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  auto* p = GameObject::Create("P")->transform();
  p->position({10, 0, 0});
  p->eulerAngles({0, 90, 0});
  p->localScale({2, 2, 2});
  auto* c = GameObject::Create("C")->transform();
  c->position({0, 0, 5});

  c->SetParent(p, true);
  EXPECT_EQ(c->parent(), p);
  ExpectVec(c->position(), {0, 0, 5});
  // The world offset from the parent is (-10, 0, 5). Undoing the 90 degree yaw gives (-5, 0, -10),
  // and dividing by the scale of 2 gives (-2.5, 0, -5).
  ExpectVec(c->localPosition(), {-2.5f, 0, -5});
  // The child has no world rotation, so its local yaw cancels the parent's 90: -90, read back as
  // 270.
  ExpectVec(c->localEulerAngles(), {0, 270, 0}, 1e-3f);
  ExpectVec(c->localScale(), {0.5f, 0.5f, 0.5f});
  ExpectVec(c->lossyScale(), {1, 1, 1});
  ExpectVec(c->eulerAngles(), {0, 0, 0}, 1e-3f);

  c->SetParent(nullptr, true);
  EXPECT_EQ(c->parent(), nullptr);
  ExpectVec(c->position(), {0, 0, 5});
  ExpectVec(c->localScale(), {1, 1, 1});

  c->SetParent(p, false);  // local pose kept: the world one follows the parent
  ExpectVec(c->localPosition(), {0, 0, 5});
  // Local (0, 0, 5) is scaled to (0, 0, 10), turned by the yaw to (10, 0, 0), then moved by the
  // parent's 10 to x = 20.
  ExpectVec(c->position(), {20, 0, 0});
  ExpectVec(c->eulerAngles(), {0, 90, 0}, 1e-3f);

  // Moving the parent moves the child; a cycle is refused with an error.
  p->position({10, 1, 0});
  ExpectVec(c->position(), {20, 1, 0});
  engine::LogCapture log;
  p->SetParent(c);
  EXPECT_EQ(p->parent(), nullptr);
  EXPECT_EQ(c->parent(), p);
  c->SetParent(c);
  EXPECT_EQ(c->parent(), p);
  // One error for each refused call: parenting to a descendant, and parenting to itself. Both
  // leave the previous parent in place.
  EXPECT_EQ(log.Count(engine::LogType::Error), 2);
}

TEST_F(Transforms, TransformPointAndInverseTransformPoint) {
  auto* g = GameObject::Create("G")->transform();
  g->position({0, 1, 0});
  g->localScale({1, 2, 1});
  g->eulerAngles({0, 0, 90});
  auto* p = GameObject::Create("P")->transform();
  p->SetParent(g, false);
  p->localPosition({1, 0, 0});

  // In the parent's space the point is (2, 0, 0). The x scale of 1 keeps it, the roll turns it to
  // (0, 2, 0), and the parent's position lifts it to (0, 3, 0).
  ExpectVec(p->TransformPoint({1, 0, 0}), {0, 3, 0});
  ExpectVec(p->InverseTransformPoint({0, 3, 0}), {1, 0, 0});
  ExpectVec(p->TransformDirection({1, 0, 0}), {0, 1, 0});  // rotation only
  ExpectVec(p->TransformVector({1, 0, 0}), {0, 1, 0});
  // Scale comes before rotation: y doubles to 2, then the roll turns it to -2 along x.
  // TransformDirection on the next line leaves the scale out and keeps the length.
  ExpectVec(g->TransformVector({0, 1, 0}), {-2, 0, 0});    // rotation and scale
  ExpectVec(g->TransformDirection({0, 1, 0}), {-1, 0, 0});

  p->eulerAngles({30, 40, 50});
  // Uneven scales under a rotated, unevenly scaled parent produce shear, which no single position,
  // rotation and scale can express. The conversions below must therefore follow the whole parent
  // chain to agree with the matrix.
  p->localScale({0.5f, 3, 1.5f});
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> d(-50.0f, 50.0f);
  glm::mat4 m = p->localToWorldMatrix();
  for (int i = 0; i < 50; ++i) {
    glm::vec3 v(d(rng), d(rng), d(rng));
    glm::vec3 w = p->TransformPoint(v);
    ExpectVec(w, glm::vec3(m * glm::vec4(v, 1.0f)), 2e-3f);
    ExpectVec(p->InverseTransformPoint(w), v, 2e-3f);
    ExpectVec(p->InverseTransformDirection(p->TransformDirection(v)), v, 2e-3f);
    ExpectVec(p->InverseTransformVector(p->TransformVector(v)), v, 2e-3f);
  }
}

class Rects : public Transforms {
 protected:
  // The base SetUp must run first, since it starts the runtime in which these objects are created.
  // The three rectangles nest as canvas, panel, badge.
  void SetUp() override {
    Transforms::SetUp();
    canvas = GameObject::Create("Canvas", nullptr, true)->rectTransform();
    canvas->sizeDelta({800, 600});
    panel = GameObject::Create("Panel", nullptr, true)->rectTransform();
    panel->SetParent(canvas, false);
    badge = GameObject::Create("Badge", nullptr, true)->rectTransform();
    badge->SetParent(panel, false);
  }
  engine::RectTransform *canvas, *panel, *badge;
};

TEST_F(Rects, AnchorsPivotSizeAndAnchoredPositionPlaceTheRect) {
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->rect().width, 800.0f);
  // The rectangle is measured from its own pivot, here the centre, so a width of 800 starts at
  // -400.
  ExpectVec2(canvas->rect().min(), {-400, -300});
  ExpectVec2(panel->anchoredPosition(), {0, 0});
  ExpectVec2(panel->rect().size(), {100, 100});  // the default size

  // Stretched over the parent with a margin.
  panel->anchorMin({0, 0});
  panel->anchorMax({1, 1});
  // With spread anchors this is added to the anchored span instead of being the size: 800 - 20 =
  // 780 and 600 - 40 = 560. The centred pivot splits the difference, leaving margins of 10 and 20
  // on each side.
  panel->sizeDelta({-20, -40});
  ExpectVec2(panel->rect().size(), {780, 560});
  ExpectVec2(panel->rect().min(), {-390, -280});
  ExpectVec2(panel->offsetMin(), {10, 20});
  ExpectVec2(panel->offsetMax(), {-10, -20});

  // Pinned to the top-right corner by its own top-right corner.
  badge->anchorMin({1, 1});
  badge->anchorMax({1, 1});
  badge->pivot({1, 1});
  badge->sizeDelta({50, 30});
  badge->anchoredPosition({-5, -5});
  // The panel's top-right corner is at (390, 280) from its centre, and the anchored position moves
  // the badge's pivot by (-5, -5).
  ExpectVec(badge->localPosition(), {385, 275, 0});
  ExpectVec2(badge->rect().min(), {-50, -30});
  ExpectVec2(badge->rect().size(), {50, 30});
  glm::vec3 corners[4];
  badge->GetWorldCorners(corners);
  ExpectVec(corners[0], {335, 245, 0});  // bottom-left
  ExpectVec(corners[2], {385, 275, 0});  // top-right

  // The pivot moves the rectangle around a kept anchored position.
  badge->pivot({0, 0});
  ExpectVec2(badge->anchoredPosition(), {-5, -5});
  ExpectVec2(badge->rect().min(), {0, 0});

  // A size set along one axis keeps the anchors.
  panel->SetSizeWithCurrentAnchors(0, 300);
  EXPECT_NEAR(panel->rect().width, 300.0f, 1e-3f);
  ExpectVec2(panel->anchorMin(), {0, 0});
  ExpectVec2(panel->anchorMax(), {1, 1});

  // Anchors spread along x: the reference point is between them at the pivot.
  auto* bar = GameObject::Create("Bar", nullptr, true)->rectTransform();
  bar->SetParent(canvas, false);
  bar->anchorMin({0.25f, 0});
  bar->anchorMax({0.75f, 0});
  bar->pivot({0, 0});
  bar->sizeDelta({0, 40});
  bar->anchoredPosition({0, 10});
  ExpectVec2(bar->rect().size(), {400, 40});
  // The left anchor lies at -400 + 0.25 * 800 = -200, and pivot x = 0 picks that end of the span.
  // Vertically the anchor is the bottom edge: -300 + 10 = -290.
  ExpectVec(bar->localPosition(), {-200, -290, 0});
}

TEST_F(Rects, ResizingAParentKeepsTheAnchoredPositionsOfTheWholeSubtree) {
  panel->anchorMin({0, 0});
  panel->anchorMax({1, 1});
  panel->sizeDelta({-20, -40});
  badge->anchorMin({1, 1});
  badge->anchorMax({1, 1});
  badge->pivot({1, 1});
  badge->sizeDelta({50, 30});
  badge->anchoredPosition({-5, -5});

  // Only the canvas is changed. The panel must resize from its anchors before the badge can find
  // its new corner: 980 / 2 - 5 = 485 and 760 / 2 - 5 = 375.
  canvas->sizeDelta({1000, 800});
  ExpectVec2(panel->rect().size(), {980, 760});
  ExpectVec2(panel->anchoredPosition(), {0, 0});
  ExpectVec2(badge->anchoredPosition(), {-5, -5});  // a grandchild follows its corner too
  ExpectVec(badge->position(), {485, 375, 0});
}

TEST_F(Rects, ACopyKeepsItsPlacement) {
  panel->anchorMin({0, 0});
  panel->anchorMax({1, 1});
  panel->sizeDelta({-20, -40});
  badge->anchorMin({1, 1});
  badge->anchorMax({1, 1});
  badge->pivot({1, 1});
  badge->sizeDelta({50, 30});
  badge->anchoredPosition({-5, -5});
  // The copy goes under the same canvas as the original with its local placement kept, so both
  // cover the same area.
  GameObject* copy = engine::Instantiate(panel->gameObject(), canvas, false);
  ASSERT_NE(copy, nullptr);
  auto* cp = copy->rectTransform();
  ASSERT_NE(cp, nullptr);
  ExpectVec2(cp->rect().size(), {780, 560});
  // Find returns a plain transform pointer, so the cast also proves that the copied child is still
  // a rectangle.
  auto* cb = dynamic_cast<engine::RectTransform*>(cp->Find("Badge"));
  ASSERT_NE(cb, nullptr);
  // A rebuilt rectangle answers as one; a plain transform does not.
  EXPECT_EQ(cp->Find("Badge")->asRect(), cb);
  EXPECT_EQ(GameObject::Create("Plain")->rectTransform(), nullptr);
  ExpectVec2(cb->anchoredPosition(), {-5, -5});
  ExpectVec2(cb->pivot(), {1, 1});
  // Panel and copy have equal placement under one parent, so their badges must coincide in world
  // space.
  ExpectVec(cb->position(), badge->position());
}

}  // namespace
