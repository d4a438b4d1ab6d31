// The model generator: what it writes reads back and matches what is
// committed, and the templates that show models get the moving parts under
// their joint items.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/model/ModelInstance.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "support/TestSupport.h"
#include "tools/modelgen/ModelGen.h"

namespace {

const std::filesystem::path kAssets = KELVOR_ASSET_DIR;

// Takes points as equal when they are less than 0.0001 apart, which absorbs rounding in the last
// bits but not a real change of shape.
bool Close(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-4f; }

// Compares nodes, materials and meshes by index, so the same parts in another order count as a
// different model. The sizes are compared first because the loops use one index for both sides.
// Names, parents, material indices and triangles must match exactly; positions, scales, colours
// and vertices only within a tolerance. Each mesh entry must hold a mesh, as the pointers are
// followed without a test.
bool SameModel(const engine::Model& a, const engine::Model& b) {
  if (a.nodes.size() != b.nodes.size() || a.meshes.size() != b.meshes.size() ||
      a.materials.size() != b.materials.size())
    return false;
  for (size_t i = 0; i < a.nodes.size(); ++i) {
    const auto &x = a.nodes[i], &y = b.nodes[i];
    // A quaternion and its negative describe the same rotation, so the dot product is taken
    // without its sign. For unit quaternions the limit of 1 - 0.00001 allows a turn of about half
    // a degree.
    if (x.name != y.name || x.parent != y.parent || x.mesh != y.mesh || !Close(x.position, y.position) ||
        !Close(x.scale, y.scale) || std::abs(glm::dot(x.rotation, y.rotation)) < 1.0f - 1e-5f)
      return false;
  }
  for (size_t i = 0; i < a.materials.size(); ++i)
    if (a.materials[i].name != b.materials[i].name || glm::distance(a.materials[i].color, b.materials[i].color) > 1e-5f)
      return false;
  for (size_t i = 0; i < a.meshes.size(); ++i) {
    const auto &x = *a.meshes[i].mesh, &y = *b.meshes[i].mesh;
    // The vertex counts have to agree before the loop below may index both lists.
    if (x.name != y.name || x.vertices.size() != y.vertices.size() || x.triangles() != y.triangles() ||
        a.meshes[i].materials != b.meshes[i].materials)
      return false;
    for (size_t v = 0; v < x.vertices.size(); ++v)
      if (!Close(x.vertices[v], y.vertices[v])) return false;
  }
  return true;
}

TEST(ModelGen, RegeneratedModelsReadBackAndMatchTheCommittedOnes) {
  testsupport::TempDir dir;
  std::string error;
  ASSERT_TRUE(modelgen::Generate(kAssets, dir.path(), error)) << error;
  for (const auto& spec : modelgen::Catalogue()) {
    SCOPED_TRACE(spec.name);
    std::string made = testsupport::ReadFile(dir / (spec.name + ".glb"));
    auto m = engine::Model::FromGlb(made, spec.name, error);
    // A failed ASSERT leaves the whole test, so an unreadable model also ends the check of those
    // after it in the catalogue. The EXPECT lines below report and go on.
    ASSERT_TRUE(m) << error;
    ASSERT_FALSE(m->nodes.empty());
    size_t triangles = 0;
    for (const auto& mm : m->meshes) {
      ASSERT_TRUE(mm.mesh);
      EXPECT_TRUE(mm.mesh->Validate(&error)) << error;
      // The material list runs parallel to the submeshes: entry 0 paints submesh 0, and so on. A
      // mesh of three submeshes therefore needs exactly three entries.
      EXPECT_EQ(static_cast<int>(mm.materials.size()), mm.mesh->subMeshCount());
      for (int mat : mm.materials) EXPECT_GE(mat, 0);
      triangles += mm.mesh->triangleCount();
    }
    EXPECT_GT(triangles, 10u);
    EXPECT_LT(triangles, 20000u) << "low-poly";
    // Names are unique among siblings, so that they can take over template parts.
    std::set<std::pair<int, std::string>> seen;
    // The key is the parent's index with the name, and second is false when the pair was there
    // already. Two nodes called Wheel under parents 0 and 1 pass; two under parent 0 fail.
    for (const auto& n : m->nodes) EXPECT_TRUE(seen.emplace(n.parent, n.name).second) << n.name;
    // The committed file holds the same model (compared by content: compilers
    // may round the last bits of the shapes differently).
    auto committed = engine::Model::FromGlb(testsupport::ReadFile(kAssets / "models" / (spec.name + ".glb")), spec.name,
                                            error);
    ASSERT_TRUE(committed) << "assets/models/" << spec.name << ".glb: " << error;
    EXPECT_TRUE(SameModel(*m, *committed)) << "assets/models/" << spec.name << ".glb is out of date: run make models";
  }
}

// One template and the paths, relative to its root, of the parts that have to carry some of the
// model.
struct TemplateCase {
  const char* templ;
  std::vector<const char*> movingParts;  // objects with joint items
};

TEST(ModelGen, TemplatesShowTheirModelsWithTheMovingPartsUnderTheJointItems) {
  engine::RuntimeOptions o;
  o.loadBuildList = false;
  engine::Runtime::Init(std::move(o));
  // Made after Init, so the counts at the end cover the loading and copying of the templates but
  // not the start of the runtime.
  engine::LogCapture cap;
  const std::vector<TemplateCase> cases = {
      {"Bus/car1",
       {"ArmMount/ArmRoot", "ArmMount/ArmRoot/ClampRoot", "HopperLidRoot", "TankDoorRoot", "GarbageTank/Pusher"}},
      {"Bus/loader1", {"LoaderArmMount/LoaderArmRoot", "LoaderArmMount/LoaderArmRoot/BucketMount/BucketRoot"}},
      {"Props/TrashCan", {"Body", "Rim"}},
      {"Station/GarbageStation", {"Lift", "Doors/DoorLeft", "Doors/DoorRight", "ClearDoor"}},
      {"Station/LandFill",
       {"ExcavatorBase", "ExcavatorBase/ExcavatorBoom", "ExcavatorBase/ExcavatorBoom/ExcavatorArm",
        "ExcavatorBase/ExcavatorBoom/ExcavatorArm/ExcavatorBucket", "Dumper/DumperBedMount/DumperBed", "GarbagePlane",
        "NpcExcavatorBase", "NpcExcavatorBase/NpcExcavatorBoom"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templ);
    engine::GameObject* t = engine::Resources::LoadTemplate(c.templ);
    ASSERT_TRUE(t);
    // Counted on the template itself, so that the copy can be shown to have gained children from
    // its model.
    int templateChildren = t->transform()->childCount();
    engine::GameObject* go = engine::Instantiate(t);
    ASSERT_TRUE(go);
    auto* inst = go->GetComponent<engine::ModelInstance>();
    ASSERT_TRUE(inst);
    EXPECT_FALSE(inst->isPlaceholder());
    EXPECT_GT(go->transform()->childCount(), templateChildren);
    for (const char* path : c.movingParts) {
      engine::Transform* part = go->transform()->Find(path);
      ASSERT_TRUE(part) << path;
      // The part itself or a child of it shows a mesh: moving the part moves it.
      bool shows = part->gameObject()->GetComponent<engine::MeshFilter>() != nullptr;
      // Looks at direct children only and stops at the first mesh. A mesh two levels below the
      // part does not count.
      for (int i = 0; i < part->childCount() && !shows; ++i)
        shows = part->GetChild(i)->gameObject()->GetComponent<engine::MeshFilter>() != nullptr;
      EXPECT_TRUE(shows) << path;
    }
    // The copy of a shown model is shown once.
    engine::GameObject* again = engine::Instantiate(go);
    // Were the model built a second time for this copy, its root would have more children than the
    // object it was copied from.
    EXPECT_EQ(again->transform()->childCount(), go->transform()->childCount());
  }
  EXPECT_EQ(cap.Count(engine::LogType::Error), 0);
  EXPECT_EQ(cap.Count(engine::LogType::Warning), 0);
  engine::Runtime::Shutdown();
}

}  // namespace
