/*
 * Checks a mesh's computed normals and bounds, the messages of its validation and the way it keeps
 * triangles per sub-mesh. Each test, and each validation case, starts from a newly built quad, so
 * damage done in one never reaches another.
 */
#include <gtest/gtest.h>

#include "engine/mesh/Mesh.h"

using engine::Mesh;

namespace {
// A unit quad in the xz plane. The winding sets its upper side: (0,0,1) x (1,0,1) = (0,1,0) for
// the first triangle.
Mesh Quad() {
  Mesh m;
  m.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
  m.SetTriangles({0, 1, 2, 0, 2, 3});
  return m;
}
}  // namespace

TEST(Mesh, NormalsOfAFlatQuadPointUpAndBoundsEncloseIt) {
  Mesh m = Quad();
  m.RecalculateNormals();
  m.RecalculateBounds();
  for (const auto& n : m.normals) EXPECT_NEAR(n.y, 1.0f, 1e-6f);
  EXPECT_EQ(m.bounds().center, glm::vec3(0.5f, 0.0f, 0.5f));
  EXPECT_EQ(m.triangleCount(), 2u);
}

TEST(Mesh, ValidateNamesWhatIsWrong) {
  struct Case {
    const char* what;
    void (*spoil)(Mesh&);
  } cases[] = {
      {"index", [](Mesh& m) { m.SetTriangles({0, 1, 9}); }},
      {"multiple of 3", [](Mesh& m) { m.SetTriangles({0, 1}); }},
      {"uvs", [](Mesh& m) { m.uv.resize(1); }},
      {"not finite", [](Mesh& m) { m.vertices[0].x = 1.0f / 0.0f; }},
  };
  for (const auto& c : cases) {
    Mesh m = Quad();
    std::string why;
    // The mesh must be valid first, so that the failure below is due to spoil alone.
    ASSERT_TRUE(m.Validate(&why));
    c.spoil(m);
    EXPECT_FALSE(m.Validate(&why)) << c.what;
    EXPECT_NE(why.find(c.what == std::string("index") ? "out of range" : c.what), std::string::npos) << why;
  }
}

TEST(Mesh, SubMeshesKeepTheirOwnTriangles) {
  Mesh m = Quad();
  uint64_t v = m.version();
  m.SetTriangles({0, 2, 3}, 1);
  EXPECT_EQ(m.subMeshCount(), 2);
  EXPECT_EQ(m.GetTriangles(1).size(), 3u);
  // An index past the last sub-mesh gives an empty list.
  EXPECT_TRUE(m.GetTriangles(5).empty());
  EXPECT_EQ(m.triangles().size(), 9u);
  EXPECT_GT(m.version(), v);
}
