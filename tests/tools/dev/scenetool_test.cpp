// The scene tool's commands on a small scene file: selection, rename with a
// dry run, backup and atomic write, material chains, and the refusals.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "support/TestSupport.h"
#include "tools/scenetool/SceneTool.h"

namespace {

namespace fs = std::filesystem;

// Runs the scene tool in process on a small park scene and checks exit codes, printed text and the
// files left on disk. Each fixture test starts with a new temporary project holding park.json, and
// Run sends one command line through RunSceneTool. Edits stay in the file between calls of one
// test, so later steps there build on earlier ones. The last test starts the built program through
// the shell instead. Ids, names and parents of this scene are matched literally below, so a change
// here changes the expected counts.
constexpr const char* kScene = R"JSON(// a small park
{"objects": [
{"id":"0","name":"Park","parent":null,"components":[]},
{"id":"1","name":"Materials","parent":"0","components":[]},
{"id":"m1","name":"Bark","parent":"1","components":[{"type":"Material","fields":{"color":[0.4,0.3,0.2,1]}}]},
{"id":"m2","name":"Moss","parent":"1","components":[{"type":"Material","fields":{"color":[0.2,0.5,0.2,1]}}]},
{"id":"m3","name":"Stone","parent":"1","components":[{"type":"Material","fields":{}}]},
{"id":"t1","name":"Tree (3)","parent":"0","components":[{"type":"MeshFilter","fields":{}},{"type":"MeshRenderer","fields":{"material":{"component":"Material","id":"m1"}}}]},
{"id":"t2","name":"TreeBig","parent":"0","components":[{"type":"MeshFilter","fields":{}},{"type":"MeshRenderer","fields":{"material":{"component":"Material","id":"m2"}}}]},
{"id":"b1","name":"Bench","parent":"0","components":[{"type":"BoxCollider","fields":{}}]}
]}
)JSON";

struct SceneToolTest : ::testing::Test {
  testsupport::TempDir dir;
  fs::path file;
  void SetUp() override {
    engine::Debug::SetConsole(false);
    file = dir / "park.json";
    testsupport::WriteFile(file, kScene);
  }
  // Puts the project folder right after the command word, so args must hold at least that word. A
  // call with select, --name and * reaches the tool as select, --project, the folder, --name and
  // *. Both streams are emptied first, so the checks after a call see that call's output alone.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    args.insert(args.begin() + 1, {"--project", dir.path().string()});
    return RunSceneTool(args, out, err);
  }
  std::ostringstream out, err;
};

TEST_F(SceneToolTest, SelectsByTypeNameAndParent) {
  // Both filters have to hold, and the name pattern ignores case: tree* finds "Tree (3)" and
  // "TreeBig".
  EXPECT_EQ(Run({"select", "--type", "MeshRenderer", "--name", "tree*", file.string()}), 0) << err.str();
  EXPECT_NE(out.str().find("t1\tPark/Tree (3)\n"), std::string::npos);
  EXPECT_NE(out.str().find("t2\tPark/TreeBig\n"), std::string::npos);
  EXPECT_NE(out.str().find("2 objects"), std::string::npos);
  EXPECT_EQ(Run({"select", "--type", "Collider", file.string()}), 0);  // a base type matches its subtypes
  EXPECT_NE(out.str().find("b1\tPark/Bench"), std::string::npos);
  // The word matches the parent name Materials in part and in any case, which gives m1, m2 and m3.
  // Park has no parent to test and is kept, so the count is 4.
  EXPECT_EQ(Run({"select", "--parent", "material", file.string()}), 0);
  EXPECT_NE(out.str().find("4 objects"), std::string::npos);  // three materials and the root
  // An empty selection counts as a failure, so a script sees it in the exit code.
  EXPECT_EQ(Run({"select", "--name", "Lamp*", file.string()}), 1);
  EXPECT_NE(err.str().find("no object matches"), std::string::npos);
}

TEST_F(SceneToolTest, RenameDryRunWritesNothingAndARealRunKeepsABackup) {
  const std::string before = testsupport::ReadFile(file);
  EXPECT_EQ(Run({"rename", "--dry-run", "--type", "MeshFilter", "--trim-counter", file.string()}), 0) << err.str();
  EXPECT_NE(out.str().find("Tree (3) -> Tree"), std::string::npos);
  EXPECT_EQ(testsupport::ReadFile(file), before);
  EXPECT_FALSE(fs::exists(file.string() + ".bak"));

  EXPECT_EQ(Run({"rename", "--name", "Tree*", "--suffix", "_L", file.string()}), 0) << err.str();
  // The backup holds the bytes from before the rename, not a copy of the new text.
  EXPECT_EQ(testsupport::ReadFile(file.string() + ".bak"), before);
  const std::string after = testsupport::ReadFile(file);
  // Searching backwards from position 0 can match at the very start alone; a plain find would also
  // accept a comment that had moved.
  EXPECT_EQ(after.rfind("// a small park\n", 0), 0u);  // the header comment stays
  EXPECT_NE(after.find("\"name\":\"Tree (3)_L\""), std::string::npos);
  EXPECT_NE(after.find("\"name\":\"TreeBig_L\""), std::string::npos);
  EXPECT_NE(after.find("\"name\":\"Bench\""), std::string::npos);
  // A leftover .tmp would mean the aside file was never moved into place or removed. The whole
  // path is searched, so the temporary folder's own name must not contain .tmp either.
  for (auto& e : fs::directory_iterator(dir.path())) EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos);
  // Run again: the suffix is there already, nothing changes, nothing written.
  EXPECT_EQ(Run({"rename", "--name", "Tree*", "--suffix", "_L", file.string()}), 0);
  // Without the test for a suffix already in place, TreeBig_L would become TreeBig_L_L here.
  EXPECT_EQ(testsupport::ReadFile(file), after);

  EXPECT_EQ(Run({"rename", "--name", "Park", "--child-count", file.string()}), 0);
  // Park has four direct children: 1, t1, t2 and b1. The three materials are grandchildren and do
  // not count.
  EXPECT_NE(testsupport::ReadFile(file).find("\"name\":\"Park:4\""), std::string::npos);
}

TEST_F(SceneToolTest, MaterialPairsChainInOrder) {
  // Each pair works on the result of the one before: t1 goes from m1 to m2 to m3, and t2 from m2
  // to m3. Looking all pairs up at once would leave t1 on m2.
  EXPECT_EQ(Run({"replace-material", "--map", "Bark=Moss", "--map", "Moss=Stone", file.string()}), 0) << err.str();
  const std::string after = testsupport::ReadFile(file);
  // The brace right after the id limits the search to references; in the material objects
  // themselves a comma follows the id.
  EXPECT_EQ(after.find("\"id\":\"m1\"}"), std::string::npos);
  EXPECT_EQ(after.find("\"id\":\"m2\"}"), std::string::npos);
  size_t n = 0;
  for (size_t at = after.find("{\"component\":\"Material\",\"id\":\"m3\"}"); at != std::string::npos;
       at = after.find("{\"component\":\"Material\",\"id\":\"m3\"}", at + 1))
    ++n;
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(Run({"replace-material", "--map", "Bark=Gold", file.string()}), 1);
  EXPECT_NE(err.str().find("no Material object named \"Gold\""), std::string::npos);
}

TEST_F(SceneToolTest, RefusesBrokenFilesOutsidePathsAndBadArguments) {
  const fs::path broken = dir / "broken.json";
  testsupport::WriteFile(broken, "{\"objects\": [ {\"id\": 1,, } ]}");
  const std::string good = testsupport::ReadFile(file);
  // One broken file among the arguments: nothing at all is written.
  EXPECT_EQ(Run({"rename", "--name", "*", "--to", "X", file.string(), broken.string()}), 1);
  EXPECT_NE(err.str().find("broken.json:1:"), std::string::npos);
  // The good file comes first among the arguments, so this fails if files are written one by one
  // before all of them are parsed.
  EXPECT_EQ(testsupport::ReadFile(file), good);
  testsupport::TempDir other;
  testsupport::WriteFile(other / "s.json", kScene);
  EXPECT_EQ(Run({"select", "--name", "*", (other / "s.json").string()}), 1);
  EXPECT_NE(err.str().find("outside the project folder"), std::string::npos);
  // This path begins with the project folder as text and leaves it through "..", so comparing
  // prefixes without resolving the path would let it pass.
  EXPECT_EQ(Run({"select", "--name", "*", (dir / ".." / other.path().filename() / "s.json").string()}), 1);
  EXPECT_EQ(Run({"select", "--allow-outside", "--name", "*", (other / "s.json").string()}), 0);
  EXPECT_EQ(Run({"rename", "--to", "X", file.string()}), 1);  // no selection
  EXPECT_EQ(Run({"frobnicate", file.string()}), 1);
  EXPECT_EQ(Run({"select", "--name", "*"}), 1);
  // Valid JSON, but with a list at the top where an object is needed, so the refusal comes after
  // parsing.
  testsupport::WriteFile(dir / "list.json", "[1, 2]");
  EXPECT_EQ(Run({"select", "--name", "*", (dir / "list.json").string()}), 1);
  EXPECT_NE(err.str().find("no \"objects\" list"), std::string::npos);
  // Bench has a collider but no mesh to export, and the failed command must not leave an empty
  // output file behind.
  EXPECT_EQ(Run({"export-obj", "--name", "Bench", "--out", (dir / "b.obj").string(), file.string()}), 1);
  EXPECT_FALSE(fs::exists(dir / "b.obj"));
}

TEST(SceneToolProgram, HelpAndExitCodes) {
  EXPECT_EQ(std::system((std::string(KELVOR_SCENETOOL) + " --help > /dev/null").c_str()), 0);
  // The value from std::system is an encoded status on POSIX, not the plain exit code, so it is
  // compared with zero and nothing more exact.
  EXPECT_NE(std::system((std::string(KELVOR_SCENETOOL) + " select > /dev/null 2>&1").c_str()), 0);
}

}  // namespace
