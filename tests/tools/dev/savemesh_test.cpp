// OBJ export: the exact lines of one cube, index offsets across meshes, the
// mirrored x, and the whole city re-read by an OBJ reader with the same counts.
#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "support/TestSupport.h"
#include "tools/dev/SaveMesh.h"
#include "tools/scenetool/SceneTool.h"
#include "support/RuntimeTest.h"

namespace {

// The helpers build what the exporter reads: an object with a mesh filter and a renderer, whose
// material's object name ends up in the usemtl line.
struct SaveMeshTest : testsupport::RuntimeTest {
  static engine::GameObject* Cube(const std::string& name, const std::string& material) {
    auto* g = engine::GameObject::Create(name);
    g->AddComponent<engine::MeshFilter>()->sharedMesh(engine::Primitives::Box(glm::vec3(1.0f)));
    auto* m = engine::GameObject::Create(material)->AddComponent<engine::Material>();
    g->AddComponent<engine::MeshRenderer>()->material = m;
    return g;
  }
  // getline drops the line ends but keeps blank lines as empty strings, and a final line break
  // does not add an entry. The line numbers checked below depend on this.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    for (std::string l; std::getline(ss, l);) out.push_back(l);
    return out;
  }
};

TEST_F(SaveMeshTest, OneCubeGivesTheLinesInOrderAndReversedCorners) {
  engine::GameObject* cube = Cube("Crate", "Wood");
  const engine::MeshPtr mesh = cube->GetComponent<engine::MeshFilter>()->sharedMesh();
  // A box has 4 vertices for each of its 6 sides. The line positions below are built on these 24,
  // so the test stops here if the number changes.
  ASSERT_EQ(mesh->vertices.size(), 24u);
  testsupport::TempDir dir;
  const std::string path = (dir / "crate.obj").string();
  ASSERT_TRUE(SaveMesh::MeshesToFile(*SaveMesh::MeshData::InitMeshData(cube), path));
  const auto lines = Lines(testsupport::ReadFile(path));
  // In file order: the mtllib and g lines, 24 positions, a blank, 24 normals, a blank, 24 texture
  // coordinates, a blank, two material lines and 12 faces, 91 lines in all. The first face is
  // therefore at index 79.
  ASSERT_EQ(lines.size(), 1u + 1 + 24 + 1 + 24 + 1 + 24 + 1 + 2 + 12);
  EXPECT_EQ(lines[0], "mtllib ./" + path + ".mtl");
  EXPECT_EQ(lines[1], "g Crate");
  EXPECT_EQ(lines[2].substr(0, 2), "v ");
  EXPECT_EQ(lines[26], "");
  EXPECT_EQ(lines[27].substr(0, 3), "vn ");
  EXPECT_EQ(lines[51], "");
  EXPECT_EQ(lines[52].substr(0, 3), "vt ");
  EXPECT_EQ(lines[76], "");
  EXPECT_EQ(lines[77], "usemtl Wood");
  EXPECT_EQ(lines[78], "usemap Wood");
  const auto& t = mesh->GetTriangles(0);
  // OBJ counts from 1, so every index goes up by one. For a first mesh the position, texture and
  // normal indices are the same.
  auto c = [](uint32_t x) { return std::to_string(x + 1) + "/" + std::to_string(x + 1) + "/" + std::to_string(x + 1); };
  // The first two corners are swapped, because mirroring x turns a triangle's winding round and
  // the swap turns it back.
  EXPECT_EQ(lines[79], "f " + c(t[1]) + " " + c(t[0]) + " " + c(t[2]));
  // The offset is a static that stays at 24 after the export. A further mesh in the same file
  // would start counting from there.
  EXPECT_EQ(SaveMesh::vertexOffset, 24);
}

TEST_F(SaveMeshTest, OffsetsRunOnAcrossMeshesAndRestartPerFile) {
  auto* a = engine::GameObject::Create("A");
  auto tri = std::make_shared<engine::Mesh>();
  tri->vertices = {{1, 2, 3}, {0, 0, 0}, {0, 1, 0}};
  tri->normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
  tri->uv = {{0, 0}, {1, 0}, {0, 1}};
  tri->SetTriangles({0, 1, 2});
  a->AddComponent<engine::MeshFilter>()->sharedMesh(tri);
  // This is a copy of the mesh, so clearing its texture coordinates leaves the one shared by A and
  // C intact.
  auto noUv = std::make_shared<engine::Mesh>(*tri);
  noUv->uv.clear();
  auto* b = engine::GameObject::Create("B");
  b->AddComponent<engine::MeshFilter>()->sharedMesh(noUv);
  // C follows 6 vertices and 6 normals but just 3 texture coordinates. Its corner with index 1 is
  // therefore vertex 1 + 6 + 1 = 8 and texture coordinate 1 + 3 + 1 = 5.
  auto* c = engine::GameObject::Create("C");
  c->AddComponent<engine::MeshFilter>()->sharedMesh(tri);

  // MeshToString2 goes on from the counters of the call before, so they must be cleared for A to
  // start at 1.
  SaveMesh::Clear();
  const std::string first = SaveMesh::MeshToString2(*SaveMesh::MeshData::InitMeshData(a));
  EXPECT_NE(first.find("v -1 2 3\n"), std::string::npos);  // x mirrored
  EXPECT_NE(first.find("vn 1 0 0\n"), std::string::npos);  // normals not mirrored
  EXPECT_NE(first.find("\nusemtl default\n"), std::string::npos);  // no renderer
  EXPECT_NE(first.find("f 2/2/2 1/1/1 3/3/3\n"), std::string::npos);
  EXPECT_NE(SaveMesh::MeshToString2(*SaveMesh::MeshData::InitMeshData(b)).find("f 5/5/5 4/4/4 6/6/6\n"), std::string::npos);
  // B had no texture coordinates: C's texture index trails its vertex index.
  EXPECT_NE(SaveMesh::MeshToString2(*SaveMesh::MeshData::InitMeshData(c)).find("f 8/5/8 7/4/7 9/6/9\n"), std::string::npos);
  EXPECT_TRUE(SaveMesh::MeshToString2(SaveMesh::MeshData{}).empty());

  testsupport::TempDir dir;
  const std::string path = (dir / "two.obj").string();
  // The old content is longer than the new export. If the file were not cut off, some of the x
  // characters would remain at its end.
  testsupport::WriteFile(path, std::string(5000, 'x'));
  ASSERT_TRUE(SaveMesh::MeshesToFile(*SaveMesh::MeshData::InitMeshData(a), path));
  const std::string text = testsupport::ReadFile(path);
  EXPECT_EQ(text.find('x'), std::string::npos);  // overwritten
  EXPECT_NE(text.find("f 2/2/2 1/1/1 3/3/3\n"), std::string::npos);  // counters restart per file
  // The folder does not exist, and the export reports failure through its return value.
  EXPECT_FALSE(SaveMesh::MeshesToFile(*SaveMesh::MeshData::InitMeshData(a), (dir / "no/such/dir.obj").string()));
}

TEST(SaveMeshCity, TheExportedCityReadsBackWithTheSameCounts) {
  testsupport::TempDir dir;
  const std::string out = (dir / "city.obj").string();
  std::ostringstream so, se;
  ASSERT_EQ(RunSceneTool({"export-obj", "--allow-outside", "--out", out, std::string(KELVOR_ASSET_DIR) + "/scenes/scene1.json"}, so, se), 0)
      << se.str();
  // "wrote FILE: M meshes, V vertices, F faces"
  size_t meshes = 0, vertices = 0, faces = 0;
  // The scan starts after the first ": ", so the file name ahead of the counts need not be
  // matched.
  ASSERT_EQ(std::sscanf(so.str().substr(so.str().find(": ") + 2).c_str(), "%zu meshes, %zu vertices, %zu faces", &meshes,
                        &vertices, &faces),
            3)
      << so.str();
  // Makes sure there is a real city to compare. Matching counts from an empty export would prove
  // nothing.
  EXPECT_GT(meshes, 100u);
  tinyobj::ObjReader reader;
  tinyobj::ObjReaderConfig config;
  // The reader must leave the faces as they were written, because their number is compared below.
  config.triangulate = false;
  ASSERT_TRUE(reader.ParseFromFile(out, config)) << reader.Error();
  // The reader holds positions as one flat list of floats, three for each vertex.
  EXPECT_EQ(reader.GetAttrib().vertices.size() / 3, vertices);
  size_t readFaces = 0;
  // This list has one entry for each face, so its size is the shape's face count, and the sum runs
  // over all shapes.
  for (auto& shape : reader.GetShapes()) readFaces += shape.mesh.num_face_vertices.size();
  EXPECT_EQ(readFaces, faces);
  // Each exported mesh has to come back as a shape of its own.
  EXPECT_EQ(reader.GetShapes().size(), meshes);
}

}  // namespace
