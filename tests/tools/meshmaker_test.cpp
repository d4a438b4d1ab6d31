// The spline mesh makers: sampling of the stretch, vertex and triangle counts,
// windings and texture coordinates on known splines, caps, hollow tubes,
// section profiles and previews, and the build-once-at-start rule.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "tools/spline/BrevanSplinePlaneMaker.h"
#include "tools/spline/BrevanSplineRectangleMaker.h"
#include "tools/spline/BrevanSplineSectionAssetMaker.h"
#include "support/RuntimeTest.h"

namespace {

using engine::Spline;
using M = BrevanSplineMeshMaker;

// Builds meshes along short, known splines and compares vertices, indices and texture coordinates
// with values worked out by hand. Maker puts a spline, a mesh filter and the maker under test on
// one object; a test then sets options, calls UpdateMesh and reads the result from the filter,
// again after each rebuild. Exact index lists fix the winding as well as the count. The last test
// leaves the build to the start of the runtime instead of calling it.
struct MakerTest : testsupport::RuntimeTest {
  // A maker on the spline's own object, with a mesh filter.
  template <class T>
  T* Maker(std::vector<glm::vec3> pts, engine::SplineInterpolation mode = engine::SplineInterpolation::Linear) {
    auto* g = engine::GameObject::Create("Maker");
    auto* s = g->AddComponent<Spline>();
    s->interpolation = mode;
    s->Add(pts);
    g->AddComponent<engine::MeshFilter>();
    T* m = g->AddComponent<T>();
    // Comes last because it links the maker to the spline and mesh filter on its object, which
    // must be there by then.
    m->GetRequireComponent();
    return m;
  }
  // Needs a mesh on the filter: a maker that has built nothing, like the road maker below, has a
  // null one.
  static std::vector<uint32_t> Tris(const M* m) { return m->targetMeshFilter->sharedMesh()->triangles(); }
};

// Points on the z axis, so Straight(3) lies at 0, 10 and 20 and is 20 long.
std::vector<glm::vec3> Straight(int n, float step = 10.0f) {
  std::vector<glm::vec3> v;
  for (int i = 0; i < n; ++i) v.push_back({0, 0, i * step});
  return v;
}

void ExpectTfs(const std::vector<float>& got, std::vector<float> want) {
  // A wrong size ends this helper before the loop could index past want; the calling test itself
  // goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << i;
}

TEST_F(MakerTest, SamplingModes) {
  // The spacing is uneven on purpose: over a length of 40 the inner points lie at 10 / 40 = 0.25
  // and 30 / 40 = 0.75, not at thirds.
  auto* m = Maker<BrevanSplinePlaneMaker>({{0, 0, 0}, {0, 0, 10}, {0, 0, 30}, {0, 0, 40}});
  const Spline* s = m->targetBrevanSpline.get();
  ExpectTfs(M::GetSegmentPointTf(s, MeshSegmentExtrusion::SegmentPoint, 1, 0, 1), {0, 0.25f, 0.75f, 1});
  // Steps of 0.3 stop at 0.9, and the end is added as a shorter last piece. Steps of 0.25 reach
  // the end by themselves, where a second 1 would make an empty segment.
  ExpectTfs(M::GetSegmentPointTf(s, MeshSegmentExtrusion::FixedF, 0.3f, 0, 1), {0, 0.3f, 0.6f, 0.9f, 1});
  ExpectTfs(M::GetSegmentPointTf(s, MeshSegmentExtrusion::FixedF, 0.25f, 0, 1), {0, 0.25f, 0.5f, 0.75f, 1});
  // A distance of 15 on a length of 40 is a step of 0.375.
  ExpectTfs(M::GetSegmentPointTf(s, MeshSegmentExtrusion::FixedDistance, 15, 0, 1), {0, 0.375f, 0.75f, 1});
  ExpectTfs(M::GetSegmentPointTf(s, MeshSegmentExtrusion::Adaptive, 5, 0, 1), {0, 1});  // straight: never turns
  // A step of zero would never advance, so the answer is an empty list.
  EXPECT_TRUE(M::GetSegmentPointTf(s, MeshSegmentExtrusion::FixedF, 0, 0, 1).empty());
  engine::LogCapture log;
  std::vector<float> tfs;
  // True means that an error was found: the start, 0.3, lies after the end, 0.2.
  EXPECT_TRUE(M::GetSegmentPointTfWithCheckError(m->targetBrevanSpline.get(), tfs, MeshSegmentExtrusion::FixedF, 0.1f,
                                                 0.3f, 0.2f));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Error Tf Range Or ExtrusionParameter"));
  float tf = 0.2f;
  int dir = 1;
  EXPECT_EQ(M::MoveByAngle(s, tf, dir, 10, engine::SplineClamping::PingPong, 0.01f), glm::vec3(0.0f));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "PingPong clamping isn't supported!"));
}

TEST_F(MakerTest, PlaneFansAroundTheFirstPoint) {
  auto* m = Maker<BrevanSplinePlaneMaker>({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}, {5, 0, -5}});
  m->UpdateMesh();
  EXPECT_EQ(m->targetMeshFilter->sharedMesh()->vertices.size(), 5u);
  // A fan over five points has 5 - 2 = 3 triangles, and each starts at vertex 0.
  EXPECT_EQ(Tris(m), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
  m->normalDirection = NormalDirection::Back;
  m->UpdateMesh();
  // The back side lists each triangle in reverse order, which flips its winding.
  EXPECT_EQ(Tris(m), (std::vector<uint32_t>{2, 1, 0, 3, 2, 0, 4, 3, 0}));
  m->normalDirection = NormalDirection::None;
  m->textureUnitSize = {10, 5};
  m->UpdateMesh();
  EXPECT_TRUE(Tris(m).empty());
  // Vertices and texture coordinates are made even without triangles. Vertex 2 lies at x 10, z 10,
  // so with a unit of 10 by 5 it reads 1 and 2.
  EXPECT_EQ(m->targetMeshFilter->sharedMesh()->uv[2], glm::vec2(1, 2));
  // The collider got the same surface.
  EXPECT_EQ(m->GetComponent<engine::MeshCollider>()->vertices().size(), 5u);
}

TEST_F(MakerTest, FenceStripsCountAndTextureByLengthAndHeight) {
  auto* m = Maker<BrevanSplineFenceMaker>(Straight(3));
  m->fenceHeight = 2.0f;
  m->normalDirection = NormalDirection::Both;
  m->UpdateMesh();
  auto mesh = m->targetMeshFilter->sharedMesh();
  ASSERT_EQ(mesh->vertices.size(), 6u);
  auto t = Tris(m);
  // Two segments with two triangles each, on both sides, make 8 triangles or 24 indices. The front
  // side fills the first 12.
  ASSERT_EQ(t.size(), 24u);
  EXPECT_EQ(std::vector<uint32_t>(t.begin(), t.begin() + 12), (std::vector<uint32_t>{0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}));
  // Vertices alternate between bottom and top, so the odd ones carry the height.
  for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(mesh->uv[i].y, i % 2 ? 2.0f : 0.0f);
  EXPECT_FLOAT_EQ(mesh->uv[4].x, 20.0f);  // 20 m along at one repeat per metre
  EXPECT_FLOAT_EQ(mesh->uv[5].x, 20.0f);  // the top shares the bottom's u
  // A road maker builds nothing.
  auto* road = Maker<BrevanSplineRoadMaker>(Straight(3));
  road->UpdateMesh();
  EXPECT_EQ(road->targetMeshFilter->sharedMesh(), nullptr);
}

TEST_F(MakerTest, RectangleTubesCapsAndHollows) {
  auto* m = Maker<BrevanSplineRectangleMaker>(Straight(3));
  m->pointDirectionType = PointDirectionType::TangentDirection;
  m->UpdateMesh();
  auto t = Tris(m);
  EXPECT_EQ(m->targetMeshFilter->sharedMesh()->vertices.size(), 18u);
  // Each section has six corners, so three sections give 18 vertices. Two segments of six quads
  // give 12 * 6 = 72 indices.
  ASSERT_EQ(t.size(), 72u);
  EXPECT_EQ(std::vector<uint32_t>(t.begin(), t.begin() + 6), (std::vector<uint32_t>{0, 6, 7, 0, 7, 1}));
  // The last quad of a ring joins corner 5 back to corner 0, with 11 and 6 as their partners in
  // the next ring. Without this wrap the tube would stay open along one edge.
  EXPECT_EQ(std::vector<uint32_t>(t.begin() + 30, t.begin() + 36), (std::vector<uint32_t>{5, 11, 6, 5, 6, 0}));
  m->hollowShapeCapFlag = true;
  m->UpdateMesh();
  t = Tris(m);
  // A cap closes six corners with four triangles, 12 indices, so both ends add 24 to the 72. The
  // last 12 use the end ring, vertices 12 to 17.
  ASSERT_EQ(t.size(), 96u);
  EXPECT_EQ(std::vector<uint32_t>(t.end() - 12, t.end()),
            (std::vector<uint32_t>{12, 17, 13, 13, 17, 16, 13, 16, 15, 13, 15, 14}));
  // Hollow: the inner tube after the outer, half the size, back walls only.
  m->hollowShapeCapFlag = false;
  m->hollowShapePercent = {0.5f, 0.5f};
  m->rectangeSize = {2, 1};
  m->UpdateMesh();
  auto mesh = m->targetMeshFilter->sharedMesh();
  ASSERT_EQ(mesh->vertices.size(), 36u);
  EXPECT_NEAR(glm::length(mesh->vertices[18 + 2] - mesh->vertices[18 + 0]), 1.0f, 1e-5f);  // inner width 1 of 2
  // Outer and inner tube have 72 indices each, with the caps off.
  EXPECT_EQ(Tris(m).size(), 144u);
  // v of the six corners for a 2 x 1 section.
  m->hollowShapePercent = {0, 0};
  m->UpdateMesh();
  const float want[6] = {0, -1, 0, 1, 2, 1};
  for (int c = 0; c < 6; ++c) EXPECT_FLOAT_EQ(m->targetMeshFilter->sharedMesh()->uv[static_cast<size_t>(c)].y, want[c]);
  // On a straight spline the mitred frame is the tangent frame.
  auto tangent = m->targetMeshFilter->sharedMesh()->vertices;
  m->pointDirectionType = PointDirectionType::CaculateDirection;
  m->UpdateMesh();
  for (size_t i = 0; i < tangent.size(); ++i)
    EXPECT_NEAR(glm::length(m->targetMeshFilter->sharedMesh()->vertices[i] - tangent[i]), 0.0f, 1e-4f);
}

TEST_F(MakerTest, SectionProfilesAndPreviews) {
  using S = BrevanSplineSectionAssetMaker;
  // A section 2 long on a texture length of 4 covers half of it: from 0.25 to 0.75 when centred,
  // up to 1 when aligned right, up to 0.5 when aligned left.
  EXPECT_FLOAT_EQ(S::CaculateUVValue(0, 2, SectionHorizontalUvAlign::Middle, SectionHorizontalUvMode::FixLength, 4, 1, 0), 0.25f);
  EXPECT_FLOAT_EQ(S::CaculateUVValue(2, 2, SectionHorizontalUvAlign::Middle, SectionHorizontalUvMode::FixLength, 4, 1, 0), 0.75f);
  EXPECT_FLOAT_EQ(S::CaculateUVValue(2, 2, SectionHorizontalUvAlign::Right, SectionHorizontalUvMode::FixLength, 4, 1, 0), 1.0f);
  EXPECT_FLOAT_EQ(S::CaculateUVValue(2, 2, SectionHorizontalUvAlign::Left, SectionHorizontalUvMode::FixLength, 4, 1, 0), 0.5f);
  auto* m = Maker<S>({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  m->preViewDistance = 0.0f;
  m->UpdateMesh();
  ASSERT_EQ(m->sectionMesh->vertices.size(), 4u);
  // A section that is not hollow is an open line of points with no area to fill.
  EXPECT_TRUE(m->sectionMesh->triangles().empty());
  ExpectTfs(m->uvList, {0, 0.25f, 0.75f, 1});
  // The text goes on with a measured time, so just its start can be compared.
  EXPECT_EQ(m->meshInfo.rfind("section vertexCount:4 ->  use Time", 0), 0u);
  // Hollow with caps, 3 samples.
  auto* h = Maker<S>({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  h->hollowShapePercent = {0.5f, 0.5f, 1};
  h->hollowShapeCapFlag = true;
  h->preViewDistance = 0.0f;
  h->UpdateMesh();
  ASSERT_EQ(h->sectionMesh->vertices.size(), 7u);
  // Vertices 0 to 2 follow the outer line and 3 to 5 come back along the inner one, so 5 lies
  // opposite 0 and 3 opposite 2. The cap does not use the seventh.
  EXPECT_EQ(h->sectionMesh->triangles(), (std::vector<uint32_t>{0, 1, 5, 5, 1, 4, 1, 2, 4, 4, 2, 3}));
  auto preview = S::CreatePreviewMesh(nullptr, h->sectionMesh.get(), 1.0f, h->hollowShapePercent, true);
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->vertices.size(), 14u);
  // A ring of 7 vertices has 6 edges, and two triangles for each make the 12. The section's own 4
  // triangles at both ends make the 8.
  EXPECT_EQ(preview->triangleCount(), 12u + 8u);
  engine::LogCapture log;
  // The first argument may be null, as above, but a missing section mesh is an error and yields no
  // preview.
  EXPECT_EQ(S::CreatePreviewMesh(nullptr, nullptr, 1.0f, {}, false), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Section Mesh is null"));
}

TEST_F(MakerTest, AMakerBuildsAtStartOnlyWithoutAMeshAndSwitchesItsSplineOff) {
  auto* a = Maker<BrevanSplineFenceMaker>(Straight(3));
  auto* b = Maker<BrevanSplineFenceMaker>(Straight(3));
  // Even an empty mesh counts as one, so the start must leave this very object in place.
  auto kept = std::make_shared<engine::Mesh>();
  b->targetMeshFilter->sharedMesh(kept);
  engine::Runtime::Step();
  EXPECT_NE(a->targetMeshFilter->sharedMesh(), nullptr);
  EXPECT_EQ(b->targetMeshFilter->sharedMesh(), kept);
  EXPECT_FALSE(a->targetBrevanSpline->enabled());
  // The spline is switched off even where nothing was built.
  EXPECT_FALSE(b->targetBrevanSpline->enabled());
  // Combining shifts the second mesh's indices by the first one's vertices.
  engine::Mesh m1, m2;
  m1.vertices.resize(4);
  m2.vertices.resize(3);
  m2.SetTriangles({0, 1, 2});
  auto c = M::CombineMesh(&m1, &m2);
  // The first mesh has 4 vertices and no triangles, so 0, 1, 2 of the second become 4, 5, 6 and
  // nothing comes before them.
  EXPECT_EQ(c->triangles(), (std::vector<uint32_t>{4, 5, 6}));
}

}  // namespace
