// Layout helpers: the grid, snapping, the UI anchor reader and the fraction reducer.
#include "DevTestRuntime.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Primitives.h"
#include "tools/dev/LayoutHelpers.h"

namespace {

using LayoutTest = DevToolTest;

// Three columns and two rows make six cells a layer, so eight children fill one layer and put two
// in the next. Offset x is the column spacing, y the layer height and z the row spacing.
TEST_F(LayoutTest, GridLaysOutActiveChildrenAndClosesGaps) {
  auto* root = Make("Grid");
  std::vector<engine::GameObject*> kids;
  for (int i = 0; i < 8; ++i) kids.push_back(Make("Cell", root));
  auto* grid = root->AddComponent<GridSetPosition>();
  grid->Reset();
  grid->columnCount = 3;
  grid->rowCount = 2;
  grid->offset = {2, 5, 4};
  // The test does not call a layout method itself: with this flag on, one step has to place the
  // children.
  grid->executeInEditModeFlag = true;
  Steps(1);
  struct Cell {
    int child;
    glm::vec3 at;
  };
  // Child 5 is in column 5 % 3 = 2 and row 5 / 3 = 1, which gives (4, 0, 4). Child 7 is the second
  // cell of the second layer, which gives (2, 5, 0).
  for (const Cell& c : {Cell{0, {0, 0, 0}}, Cell{2, {4, 0, 0}}, Cell{3, {0, 0, 4}}, Cell{5, {4, 0, 4}}, Cell{6, {0, 5, 0}},
                        Cell{7, {2, 5, 0}}})
    EXPECT_EQ(kids[static_cast<size_t>(c.child)]->transform()->localPosition(), c.at) << c.child;
  EXPECT_FALSE(grid->CheckNeedSortPosition());
  // Switching a child off changes which cells the others belong in. The check must report this
  // before the next step has moved anything.
  kids[1]->SetActive(false);
  EXPECT_TRUE(grid->CheckNeedSortPosition());
  Steps(1);
  // Child 2 is now the second active child, so it moves from x = 4 to x = 2. It then shares its
  // place with the inactive child 1, which is left out of the layout.
  EXPECT_EQ(kids[2]->transform()->localPosition(), glm::vec3(2, 0, 0));  // the gap closed
  EXPECT_EQ(kids[1]->transform()->localPosition(), glm::vec3(2, 0, 0));  // the inactive one stays where it was
}

TEST(LayoutRules, SnapAndFractionTables) {
  struct Snap {
    float value, unit, expected;
  };
  // Exact halves go towards zero: 1.5 becomes 1 and -2.5 becomes -2. Otherwise the nearest
  // multiple wins, as 0.76 / 0.5 = 1.52 gives two units, 1.0. A unit of 0 returns the value
  // unchanged, so there is no division by zero.
  for (const Snap& c : {Snap{0.74f, 0.5f, 0.5f}, Snap{0.76f, 0.5f, 1.0f}, Snap{-0.76f, 0.5f, -1.0f}, Snap{1.5f, 1, 1},
                        Snap{-2.5f, 1, -2}, Snap{3.3f, 0, 3.3f}, Snap{359.8f, 90, 360}})
    EXPECT_FLOAT_EQ(SnapTransformValue::snapFloat(c.value, c.unit), c.expected) << c.value << " / " << c.unit;
  struct Frac {
    int n, d, rn, rd, max;
  };
  // The last number is the largest divisor tried. 101/202 stays as it is because its common
  // divisor 101 is above 100, and with a limit of 0 even 6/4 is left alone. 200/400 must still
  // reach 1/2, which takes more than one division, as no single divisor up to 100 turns 200 into
  // 1.
  for (const Frac& c : {Frac{12, 18, 2, 3, 100}, Frac{7, 0, 1, 0, 100}, Frac{0, 5, 0, 1, 100}, Frac{200, 400, 1, 2, 100},
                        Frac{101, 202, 101, 202, 100}, Frac{0, 0, 0, 0, 100}, Frac{6, 4, 6, 4, 0}}) {
    ModNumbers m;
    m.numerator = c.n;
    m.denominator = c.d;
    m.maxModNumber = c.max;
    m.CaculeteFraction();  // 0/0 must come back
    EXPECT_EQ(m.resultNumerator, c.rn) << c.n << "/" << c.d;
    EXPECT_EQ(m.resultDenominator, c.rd) << c.n << "/" << c.d;
  }
}

TEST_F(LayoutTest, RotationSnapAndMovingWithoutChildren) {
  auto* g = Make("Sign");
  g->transform()->localEulerAngles({0, 359.8f, 0});
  auto* snap = g->AddComponent<SnapTransformValue>();
  snap->localRotationSnapUnit = {90, 90, 90};
  snap->SnapValue();
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1. 359.8 snaps to 360 degrees, which is the identity again.
  EXPECT_NEAR(glm::abs(glm::dot(g->transform()->localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);

  auto* parent = Make("Group");
  parent->transform()->localPosition({1, 0, 1});
  auto* child = Make("Item", parent);
  // A world position is set here, so the child's local position is (4, 0, 4) under a parent at (1,
  // 0, 1). When the parent moves to the origin, the local value has to change for the world
  // position to stay at (5, 0, 5).
  child->transform()->position({5, 0, 5});
  auto* anchor = parent->AddComponent<AnchorLocalPosition>();
  anchor->anchorValue = {0, 1, 0};
  anchor->SetToAnchorPositionWithoutChangeChildren();
  EXPECT_EQ(parent->transform()->localPosition(), glm::vec3(0, 0, 0));
  EXPECT_EQ(child->transform()->position(), glm::vec3(5, 0, 5));
}

TEST_F(LayoutTest, PivotBottomOffsetPutsTheLowestVertexOnTheGround) {
  auto* g = Make("Crate");
  g->AddComponent<engine::MeshFilter>()->sharedMesh(engine::Primitives::Box(glm::vec3(2.0f)));
  g->transform()->position({0, 7, 0});
  auto* p = g->AddComponent<PivotBottomOffset>();
  p->CaculateOffset();
  // The lowest point is measured in the mesh's own space: a box of size 2 reaches down to -1,
  // wherever the object stands. The offset of 8 is the height 7 minus that -1.
  EXPECT_FLOAT_EQ(p->lowest, -1.0f);
  EXPECT_FLOAT_EQ(p->offset, 8.0f);
  p->SetGroudPosition();
  EXPECT_FLOAT_EQ(g->transform()->position().y, 1.0f);  // the lowest vertex at 0
  // An object without a mesh has no lowest vertex, so the call must end in a message that names
  // the object.
  auto* empty = Make("NoMesh")->AddComponent<PivotBottomOffset>();
  engine::LogCapture log;
  empty->CaculateOffset();
  EXPECT_TRUE(log.Contains("NoMesh has no mesh"));
}

TEST_F(LayoutTest, RectViewerReadsThePivotPlaceAndReanchorsInPlace) {
  auto* parent = Make("Panel", nullptr, true);
  parent->rectTransform()->sizeDelta({200, 100});
  auto* e = Make("Button", parent, true);
  auto* rt = e->rectTransform();
  rt->anchorMin({0.5f, 0.5f});
  rt->anchorMax({0.5f, 0.5f});
  rt->pivot({0.5f, 0.5f});
  rt->sizeDelta({40, 20});
  // The pivot is 50 right of the panel's centre. Measured from the left edge that is (100 + 50) /
  // 200 = 0.75 of the width, the value expected below.
  rt->anchoredPosition({50, 0});
  auto* viewer = e->AddComponent<RectTransformInfoViewer>();
  viewer->Reset();
  Steps(1);
  EXPECT_FLOAT_EQ(viewer->valueInfo.inParentAnchor.x, 0.75f);
  // The corners are taken before and after, because changing the anchors must not move the
  // rectangle. Both x anchors go to 0.75, where the pivot already is, and so the anchored x drops
  // from 50 to 0.
  glm::vec3 before[4];
  rt->GetWorldCorners(before);
  viewer->SetHorizontalToParentAnchor();
  EXPECT_FLOAT_EQ(rt->anchorMin().x, 0.75f);
  EXPECT_FLOAT_EQ(rt->anchorMax().x, 0.75f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 0.0f);
  glm::vec3 after[4];
  rt->GetWorldCorners(after);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(glm::distance(before[i], after[i]), 0.0f, 1e-4f);
  // With no parent there is nothing to measure against, and the answer is the middle, 0.5 on both
  // axes.
  EXPECT_EQ(RectTransformInfoViewer::CaculateInParentAnchor(Make("Loose", nullptr, true)->rectTransform()), glm::vec2(0.5f));
  engine::LogCapture log;
  // A null target is reported in the log and the call returns.
  RectTransformInfoViewer::SetToParentAnchorByAxis(nullptr, {0, 0}, 0);
  EXPECT_TRUE(log.Contains("SetToParentAnchorByAxis Null targetRect value"));
}

}  // namespace
