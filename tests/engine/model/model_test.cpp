// Models: written and read back as .glb, shown as child objects that take
// over a template's parts by name, and bad files shown as the placeholder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/model/Model.h"
#include "engine/model/ModelInstance.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "support/TestSupport.h"

using engine::GameObject;
using engine::Model;
using engine::ModelInstance;
using engine::Transform;

namespace {

// A flat quad facing +z (toward a viewer in front) in the engine's winding.
engine::MeshPtr Quad(const std::string& name, int subMeshes) {
  // With one sub-mesh only the triangle 0, 1, 2 is made and vertex 3 stays unused. Its winding
  // gives (0,1,0) x (1,1,0) = (0,0,-1), which matches the normals set here.
  auto m = std::make_shared<engine::Mesh>();
  m->name = name;
  m->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  m->normals.assign(4, glm::vec3(0, 0, -1));
  m->subMeshCount(subMeshes);
  m->SetTriangles({0, 1, 2}, 0);
  if (subMeshes > 1) m->SetTriangles({0, 2, 3}, 1);
  m->RecalculateBounds();
  return m;
}

// Builds three nodes: Cab (0) and ArmRoot (1) at the top, and ArmMesh (2) below ArmRoot. The tests
// rely on these indices, names and numbers.
std::unique_ptr<Model> TestModel() {
  auto owned = std::make_unique<Model>();
  Model& m = *owned;
  m.materials = {{"Paint", {0.9f, 0.5f, 0.1f, 1.0f}, false}, {"Glass", {0.2f, 0.3f, 0.4f, 0.5f}, true}};
  // The second list gives one material index per sub-mesh: Cab's first triangle uses Paint (0) and
  // its second Glass (1).
  m.meshes.push_back({Quad("Cab", 2), {0, 1}});
  m.meshes.push_back({Quad("Arm", 1), {0}});
  engine::ModelNode body;
  body.name = "Cab";
  body.position = {0.5f, 1.0f, 2.0f};
  body.mesh = 0;
  m.AddNode(body);
  engine::ModelNode pivot;
  pivot.name = "ArmRoot";
  pivot.position = {1.0f, 1.2f, 3.2f};
  pivot.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  // AddNode returns the node's index, which the arm needs as its parent. So a parent is added
  // before its children.
  int p = m.AddNode(pivot);
  engine::ModelNode arm;
  arm.name = "ArmMesh";
  arm.parent = p;
  arm.position = {0, 0, 1};
  arm.scale = {2, 1, 1};
  arm.mesh = 1;
  m.AddNode(arm);
  return owned;
}

// Runs each test against its own empty asset directory, in which SetUp makes the models folder
// that the tests write into.
struct ModelTest : ::testing::Test {
  testsupport::TempDir assets;
  void SetUp() override {
    std::filesystem::create_directories(assets / "models");
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.assetRoot = assets.path();
    engine::Runtime::Init(std::move(o));
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
    // Leaves the asset root at the real directory, since the temporary one goes away with the
    // fixture.
    engine::Assets::SetRoot(KELVOR_ASSET_DIR);
  }
  void Write(const std::string& name, const std::string& bytes) { testsupport::WriteFile(assets / "models" / name, bytes); }
};

TEST_F(ModelTest, AModelWrittenAsGlbReadsBackWithItsNodesMeshesAndMaterials) {
  std::string error;
  ASSERT_TRUE(TestModel()->WriteGlb(assets / "models/Test.glb", error)) << error;
  // The asset is asked for by its bare name, which stands for models/Test.glb under the asset
  // root.
  Model* m = engine::Resources::Load<Model>("Test");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->nodes.size(), 3u);
  EXPECT_EQ(m->nodes[0].name, "Cab");
  EXPECT_EQ(m->nodes[2].name, "ArmMesh");
  EXPECT_EQ(m->nodes[2].parent, 1);
  EXPECT_NEAR(glm::distance(m->nodes[1].position, glm::vec3(1.0f, 1.2f, 3.2f)), 0.0f, 1e-5f);
  glm::quat q = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  // q and -q are the same rotation, so the dot product may come back as 1 or -1; hence the
  // absolute value.
  EXPECT_NEAR(std::abs(glm::dot(m->nodes[1].rotation, q)), 1.0f, 1e-5f);
  EXPECT_NEAR(m->nodes[2].scale.x, 2.0f, 1e-6f);
  ASSERT_EQ(m->meshes.size(), 2u);
  const engine::Mesh& cab = *m->meshes[0].mesh;
  EXPECT_EQ(cab.subMeshCount(), 2);
  EXPECT_EQ(m->meshes[0].materials, (std::vector<int>{0, 1}));
  ASSERT_EQ(m->materials.size(), 2u);
  EXPECT_FLOAT_EQ(m->materials[0].color.r, 0.9f);
  EXPECT_TRUE(m->materials[1].transparent);
  // Positions, normals and the front side survive the trip through the file.
  auto tris = cab.triangles();
  ASSERT_EQ(tris.size(), 6u);
  glm::vec3 a = cab.vertices[tris[0]], b = cab.vertices[tris[1]], c = cab.vertices[tris[2]];
  // The cross product gives the side the winding faces. A positive dot product with -z means it
  // still agrees with the stored normals; a mirrored axis without reversed triangles would make it
  // negative.
  EXPECT_GT(glm::dot(glm::cross(b - a, c - a), glm::vec3(0, 0, -1)), 0.0f);
  EXPECT_EQ(glm::vec3(0, 1, 0), cab.vertices[tris[1]]);
  EXPECT_EQ(cab.normals[0], glm::vec3(0, 0, -1));
  // The sub-meshes share their vertices, in the file and once read: writing
  // and reading again keeps their number.
  EXPECT_EQ(cab.vertices.size(), 4u);
  std::string again = m->ToGlb(error);
  ASSERT_FALSE(again.empty()) << error;
  auto back = Model::FromGlb(again, "Again", error);
  ASSERT_TRUE(back) << error;
  // Both triangles use vertices 0 and 2. A writer that copied vertices for each sub-mesh would
  // give 3 + 3 = 6 here, and the number could grow with every round.
  EXPECT_EQ(back->meshes[0].mesh->vertices.size(), 4u);
  EXPECT_EQ(back->meshes[0].mesh->triangles(), cab.triangles());
  // A model of nodes only is written as a file that reads back.
  Model bare;
  engine::ModelNode only;
  only.name = "Empty";
  bare.AddNode(only);
  std::string bytes = bare.ToGlb(error);
  ASSERT_FALSE(bytes.empty()) << error;
  auto read = Model::FromGlb(bytes, "Bare", error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->nodes.size(), 1u);
  EXPECT_EQ(read->nodes[0].name, "Empty");
  EXPECT_TRUE(read->meshes.empty());
}

TEST_F(ModelTest, NodesBecomeChildObjectsAndTakeOverTheTemplatesPartsByName) {
  std::string error;
  ASSERT_TRUE(TestModel()->WriteGlb(assets / "models/Truck.glb", error)) << error;
  GameObject* truck = GameObject::Create("car1");
  // A template part with its own renderer and material (a trash can's kind colour) keeps them.
  GameObject* wheel = GameObject::Create("Cab");
  wheel->transform()->SetParent(truck->transform(), false);
  auto* own = wheel->AddComponent<engine::Material>();
  wheel->AddComponent<engine::MeshRenderer>()->material = own;
  // The template's joint-item part, with its own pivot.
  GameObject* armRoot = GameObject::Create("ArmRoot");
  armRoot->transform()->SetParent(truck->transform(), false);
  armRoot->transform()->localPosition({1.0f, 1.2f, 3.2f});
  auto* inst = truck->AddComponent<ModelInstance>();
  inst->model = "Truck";
  inst->Build();
  EXPECT_FALSE(inst->isPlaceholder());
  EXPECT_EQ(truck->transform()->childCount(), 2);  // ArmRoot taken over, Cab made
  Transform* cab = truck->transform()->Find("Cab");
  ASSERT_TRUE(cab);
  EXPECT_EQ(cab->gameObject()->GetComponent<engine::MeshRenderer>()->material.get(), own);
  // Clearing the material and building again shows both sides of the rule: a renderer's own
  // material wins, and an empty slot is filled from the model.
  cab->gameObject()->GetComponent<engine::MeshRenderer>()->material = nullptr;
  inst->Build();  // without one it gets the model's
  auto* cabFilter = cab->gameObject()->GetComponent<engine::MeshFilter>();
  ASSERT_TRUE(cabFilter && cabFilter->sharedMesh());
  EXPECT_EQ(cabFilter->sharedMesh()->subMeshCount(), 2);
  // Part returns the template's own object, not a new one beside it, so code holding that
  // transform keeps working after Build.
  EXPECT_EQ(inst->Part("ArmRoot"), armRoot->transform());
  Transform* arm = truck->transform()->Find("ArmRoot/ArmMesh");
  ASSERT_TRUE(arm);
  EXPECT_TRUE(arm->gameObject()->GetComponent<engine::MeshFilter>());
  // Drawn with the model's materials, one per sub-mesh, shared between objects.
  auto* cabDraw = cab->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(cabDraw);
  ASSERT_EQ(cabDraw->materials.size(), 2u);
  EXPECT_FLOAT_EQ(cabDraw->MaterialFor(0)->color.r, 0.9f);
  EXPECT_TRUE(cabDraw->MaterialFor(1)->transparent);
  auto* armDraw = arm->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(armDraw && armDraw->material);
  // Compares pointers, not colours: the arm's only sub-mesh and the cab's first one both name
  // material 0 and must share one object.
  EXPECT_EQ(armDraw->material.get(), cabDraw->MaterialFor(0));
  EXPECT_EQ(inst->FindMaterial("Glass"), cabDraw->MaterialFor(1));
  // A name the model does not have gives null.
  EXPECT_EQ(inst->FindMaterial("Chrome"), nullptr);

  // The joint item turns its part: the model's arm goes with it.
  glm::vec3 before = arm->position();
  armRoot->transform()->localRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0)));
  // The arm sits one unit from its pivot along z. Turning the pivot by 60 degrees about x moves it
  // by about one unit, well over the 0.5 asked for.
  EXPECT_GT(glm::distance(before, arm->position()), 0.5f);

  // Building again or copying the truck makes no second set of parts.
  inst->Build();
  EXPECT_EQ(truck->transform()->childCount(), 2);
  EXPECT_EQ(armRoot->transform()->childCount(), 1);
  // The copy brings its part objects along with its ModelInstance, so building on the copy has to
  // find those parts again rather than add to them.
  GameObject* copy = engine::Instantiate(truck);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->transform()->childCount(), 2);
  Transform* copyArm = copy->transform()->Find("ArmRoot/ArmMesh");
  ASSERT_TRUE(copyArm);
  // A part made twice could also end up nested under the first one, which the child count of the
  // truck would not show.
  EXPECT_EQ(copyArm->childCount(), 0);
  auto* f = copyArm->gameObject()->GetComponent<engine::MeshFilter>();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->sharedMesh());
  // The path is the model's name, '#' and the mesh's name. The mesh is called Arm, while the node
  // that shows it is ArmMesh.
  EXPECT_EQ(f->meshPath, "Truck#Arm");

  // A copy of one part alone (a garbage piece respawned) finds its mesh by its
  // path; a path to a mesh the file lacks shows the placeholder, logged.
  GameObject* lone = engine::Instantiate(arm->gameObject());
  auto* loneFilter = lone->GetComponent<engine::MeshFilter>();
  ASSERT_TRUE(loneFilter);
  // Both filters must yield the very same mesh object, so the copied piece shares the model's
  // mesh.
  EXPECT_EQ(loneFilter->sharedMesh(), f->sharedMesh());
  engine::LogCapture cap;
  auto* bad = GameObject::Create("Bad")->AddComponent<engine::MeshFilter>();
  bad->meshPath = "Truck#Nothing";
  ASSERT_TRUE(bad->sharedMesh());
  // Twelve triangles are a box: six faces of two triangles each.
  EXPECT_EQ(bad->sharedMesh()->triangleCount(), 12u);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "models/Truck.glb has no mesh \"Nothing\""));
}

// A .glb of the given JSON and binary chunk.
std::string Glb(const std::string& json, const std::string& bin = {}) {
  // Appends the value with its lowest byte first, as the format demands: 48 becomes 30 00 00 00 in
  // hex.
  auto put = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  // Chunks must fill whole groups of 4 bytes: JSON is padded with spaces, which parsers skip, and
  // binary data with zeros. This comes first because the lengths below count the padding.
  std::string j = json;
  while (j.size() % 4) j.push_back(' ');
  std::string b = bin;
  while (b.size() % 4) b.push_back('\0');
  std::string out = "glTF";
  put(out, 2);
  // Ten bytes of JSON and no binary chunk give 12 + 8 + 12 = 32.
  put(out, static_cast<uint32_t>(12 + 8 + j.size() + (b.empty() ? 0 : 8 + b.size())));
  put(out, static_cast<uint32_t>(j.size()));
  out += "JSON" + j;
  if (!b.empty()) {
    put(out, static_cast<uint32_t>(b.size()));
    // The type tag has four bytes with a zero at its end; the explicit length keeps that zero.
    out += std::string("BIN\0", 4) + b;
  }
  return out;
}

TEST_F(ModelTest, MissingOrMalformedModelsLogOnceAndShowThePlaceholder) {
  std::string good;
  {
    std::string error;
    good = TestModel()->ToGlb(error);
    ASSERT_FALSE(good.empty()) << error;
  }
  // One triangle: three positions (36 bytes) and three indices (12 bytes).
  std::string bin(48, '\0');
  // An inner part of a JSON object: it has no braces and ends in a comma, so that each case can
  // add its own accessors. View 0 covers bytes 0 to 35, view 1 bytes 36 to 47.
  const std::string tri =
      R"("asset": {"version": "2.0"}, "buffers": [{"byteLength": 48}],
         "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 12}],
         "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],)";
  // Three VEC3 of 4-byte floats take 3 * 12 = 36 bytes, which exactly fills view 0.
  const std::string pos = R"({"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"})";
  uint32_t big = 7;
  std::string badIndex = bin;
  // The indices start at byte 36, so byte 40 is the second one. It becomes 7 where only 0 to 2
  // exist.
  std::memcpy(&badIndex[40], &big, 4);
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  // Each file is paired with text its error must contain. PastView, for example, asks for 4 * 12 =
  // 48 bytes of a 36-byte view, and in Cycle two nodes are each other's child while the scene
  // calls node 0 a root.
  std::vector<Case> cases = {
      {"Text", "this is no model", "not a glTF binary file"},
      {"Cut", good.substr(0, good.size() / 2), "malformed"},
      {"Json", Glb("{\"asset\": {\"version\": \"2.0\"}, \"nodes\": [ oops"), "malformed"},
      {"Outside", Glb(R"({"asset": {"version": "2.0"}, "buffers": [{"uri": "../../secret.bin", "byteLength": 4}]})"),
       "malformed"},
      {"PastView", Glb("{" + tri + R"("accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3"},
          {"bufferView": 1, "componentType": 5125, "count": 3, "type": "SCALAR"}]})", bin),
       "runs past the end of its buffer view"},
      {"Index", Glb("{" + tri + R"("accessors": [)" + pos + R"(,
          {"bufferView": 1, "componentType": 5125, "count": 3, "type": "SCALAR"}]})", badIndex),
       "index 7 past its 3 vertices"},
      {"TwoParents", Glb(R"({"asset": {"version": "2.0"}, "nodes": [{"children": [2]}, {"children": [2]}, {}]})"),
       "more than one parent"},
      {"Cycle", Glb(R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
                        "nodes": [{"children": [1]}, {"children": [0]}]})"), "has a parent"},
  };
  // Offsets and counts whose sums wrap around in 64 bits.
  auto accessor = [&](const std::string& viewOffset, const std::string& offset, const std::string& count) {
    // The numbers come in as text, so that values near 2^64 reach the file digit for digit.
    return Glb(R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 48}],
         "bufferViews": [{"buffer": 0, "byteOffset": )" + viewOffset + R"(, "byteLength": 36}],
         "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "byteOffset": )" + offset +
                   R"(, "count": )" + count + R"(}],
         "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}]})", bin);
  };
  cases.push_back({"WrapView", accessor("18446742974197923840", "0", "3"), "runs past the end of its buffer"});
  cases.push_back({"WrapOffset", accessor("0", "18446744073709551600", "1"), "runs past the end of its buffer view"});
  // The count is 2^62 + 1. Times 12 bytes that is 3 * 2^64 + 12, which wraps to 12 in 64 bits and
  // would seem to fit the 36-byte view.
  cases.push_back({"HugeCount", accessor("0", "0", "4611686018427387905"), "runs past the end of its buffer view"});
  // JSON nested past the limit never reaches the glTF library's reader.
  cases.push_back({"DeepJson", Glb(R"({"asset": {"version": "2.0", "extras": )" + std::string(30000, '[') +
                                   std::string(30000, ']') + "}}"),
                   "nested deeper than 256 levels"});
  // A chain of 100,000 nodes, each the child of the one before.
  std::string chain = R"({"asset": {"version": "2.0"}, "nodes": [)";
  // Node n lists n + 1 as its child; the last one is an empty object without a comma, which keeps
  // the JSON valid.
  for (int n = 0; n < 100000; ++n) chain += n + 1 < 100000 ? "{\"children\": [" + std::to_string(n + 1) + "]}," : "{}";
  cases.push_back({"DeepNodes", Glb(chain + "]}"), "nested deeper than 1000 levels"});
  for (const auto& c : cases) Write(std::string(c.name) + ".glb", c.bytes);
  // No file is written for Missing. It stands first, so names[i] belongs to cases[i - 1] from i =
  // 1 on.
  std::vector<std::string> names = {"Missing"};
  for (const auto& c : cases) names.push_back(c.name);
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    // One capture spans both objects below, so the count of one error proves that the second
    // attempt with the same name logs nothing more.
    engine::LogCapture cap;
    for (int twice = 0; twice < 2; ++twice) {
      GameObject* go = GameObject::Create("Can");
      auto* inst = go->AddComponent<ModelInstance>();
      inst->model = names[i];
      inst->Build();
      // Each object gets the placeholder, including the second, for which nothing is logged.
      EXPECT_TRUE(inst->isPlaceholder());
      Transform* box = go->transform()->Find("MissingModel");
      ASSERT_TRUE(box);
      auto* f = box->gameObject()->GetComponent<engine::MeshFilter>();
      ASSERT_TRUE(f && f->sharedMesh());
      EXPECT_EQ(f->sharedMesh()->triangleCount(), 12u);
      auto* draw = box->gameObject()->GetComponent<engine::MeshRenderer>();
      ASSERT_TRUE(draw);
      EXPECT_EQ(draw->MaterialFor(0), nullptr);  // drawn as the magenta placeholder
    }
    EXPECT_EQ(cap.Count(engine::LogType::Error), 1);
    std::string file = "models/" + names[i] + ".glb";
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, file)) << file;
    if (i > 0) {
      EXPECT_TRUE(cap.Contains(engine::LogType::Error, cases[i - 1].says)) << cap.Messages(engine::LogType::Error)[0];
    }
  }
}

// Damaged copies of a good file (bytes changed, cut short) are read or refused,
// never more: run under the sanitizers this catches reads past the buffers.
TEST_F(ModelTest, DamagedFilesAreReadOrRefusedWithoutHarm) {
  std::string error;
  std::string good = TestModel()->ToGlb(error);
  ASSERT_FALSE(good.empty()) << error;
  // The fixed seed makes every run damage the same bytes, so a failure can be repeated.
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so they are dropped.
    return seed >> 8;
  };
  int refused = 0;
  for (int i = 0; i < 2000; ++i) {
    std::string bytes = good;
    int flips = 1 + static_cast<int>(next() % 4);
    // Sets one to four random bytes. A new value can equal the old one or land where it does no
    // harm, so some copies still load.
    for (int k = 0; k < flips; ++k) bytes[next() % bytes.size()] = static_cast<char>(next() & 0xff);
    // Every fifth copy is also cut, to a length from 0 to one less than the full size: 400 of the
    // 2000.
    if (i % 5 == 0) bytes.resize(next() % bytes.size());
    std::string why;
    auto m = Model::FromGlb(bytes, "Damaged", why);
    if (!m) {
      ++refused;
      // A refusal has to give its reason.
      EXPECT_FALSE(why.empty());
      continue;
    }
    // What does load must be fully usable: the meshes pass validation and each node's parent comes
    // before it. For node 0 that means a negative parent, so no cycle can exist.
    for (const auto& mm : m->meshes) EXPECT_TRUE(mm.mesh->Validate(&why)) << why;
    for (size_t n = 0; n < m->nodes.size(); ++n) EXPECT_LT(m->nodes[n].parent, static_cast<int>(n));
  }
  // A lower bound that shows the damage really reaches the refusals and the loop does not pass by
  // loading everything.
  EXPECT_GT(refused, 300);
}

}  // namespace
