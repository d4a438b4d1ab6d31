// Every reader of shipped or outside JSON (build list, scenes, templates,
// sound groups, game data) under hostile input: numbers out of range, deep
// nesting, huge values in messages, files that are not files or never end,
// and documents that fan out to very many objects. Each gives one clear error
// naming the file and goes on; none crashes, throws or stalls.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/DataTables.h"
#include "engine/runtime/ObjectData.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using engine::LogType;

namespace {

std::string Deep(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class Readers : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot = engine::Assets::Root();
    root = tmp.path() / "assets";
    testsupport::WriteFile(root / "build.json", R"({"scenes": ["Bad", "Zero", "Pipe", "Huge", "Deep"]})");
    Init();
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
    engine::Assets::SetRoot(savedRoot);
  }
  void Init() {
    engine::RuntimeOptions o;
    o.assetRoot = root;
    engine::Runtime::Init(std::move(o));
  }
  // Loads a scene and answers the error lines it logged (and checks it plays on).
  std::vector<std::string> LoadScene(const char* name) {
    engine::LogCapture log;
    engine::SceneManager::LoadScene(name);
    engine::Runtime::Step();
    engine::Runtime::RunFrames(2);
    EXPECT_EQ(log.Count(LogType::Exception), 0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), name);
    return log.Messages(LogType::Error);
  }
  static void ExpectOneError(const std::vector<std::string>& errors, const std::vector<std::string>& mentions) {
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.front() + " | " + errors.back());
    for (auto& m : mentions) EXPECT_NE(errors[0].find(m), std::string::npos) << errors[0];
    EXPECT_LT(errors[0].size(), 400u);
  }

  testsupport::TempDir tmp;
  fs::path root, savedRoot;
};

// A number out of range or nesting past the limit, in each reader.
TEST_F(Readers, OutOfRangeNumbersAndDeepNestingAreErrorsOfTheirFile) {
  struct Case {
    const char* label;
    std::string value;      // placed where each format takes a value
    std::string placeText;  // "<line>:<column>" the error names
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"number out of range", "1e999", "1:", "number overflow"},
      {"nested 10,000 deep", Deep(10000), "1:", "nested deeper than 256"},
      {"nested 1,000,000 deep", Deep(1000000), "1:", "nested deeper than 256"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string scene = R"({"objects": [{"id": "a", "name": "A", "position": )" + c.value + "}]}";
    testsupport::WriteFile(root / "scenes/Bad.json", scene);
    ExpectOneError(LoadScene("Bad"), {"scenes/Bad.json:" + c.placeText, c.reason});

    testsupport::WriteFile(root / "resources/Bad/T.json", scene);
    {
      engine::LogCapture log;
      EXPECT_EQ(engine::Resources::LoadTemplate("Bad/T"), nullptr);
      ExpectOneError(log.Messages(LogType::Error), {"resources/Bad/T.json:" + c.placeText, c.reason});
    }
    {
      testsupport::WriteFile(root / "audio/bad.json", R"({"groups": [{"name": "G", "volume": )" + c.value + "}]}");
      engine::LogCapture log;
      EXPECT_FALSE(engine::AudioManager::Instance()->LoadDefinitions("audio/bad.json"));
      ExpectOneError(log.Messages(LogType::Error), {"audio/bad.json:" + c.placeText, c.reason});
    }
    {
      engine::LogCapture log;
      EXPECT_FALSE(engine::DataTables::InitFromText(R"({"schemas": [{"name": "L", "records": )" + c.value + "}]}",
                                                    "data/gde_data.json"));
      auto errors = log.Messages(LogType::Error);
      ASSERT_FALSE(errors.empty());
      EXPECT_NE(errors[0].find("data/gde_data.json:" + c.placeText), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
    {
      testsupport::WriteFile(root / "build.json", R"({"scenes": ["Bad", )" + c.value + "]}");
      engine::LogCapture log;
      engine::Runtime::Shutdown();
      Init();
      ExpectOneError(log.Messages(LogType::Error), {"build.json:" + c.placeText, c.reason});
      testsupport::WriteFile(root / "build.json", R"({"scenes": ["Bad", "Zero", "Pipe", "Huge"]})");
      engine::Runtime::Shutdown();
      Init();
    }
  }
}

// A malformed value is shown clipped in its error, however large it is.
TEST_F(Readers, BadValuesAreClippedInMessages) {
  std::string big = "[";
  for (int i = 0; i < 100000; ++i) big += "1,";
  big += "1]";
  const std::string deep = Deep(250);
  testsupport::WriteFile(root / "scenes/Bad.json", R"({"objects": [{"id": "a", "name": "A", "layer": )" + big +
                                                       R"(}, {"id": "b", "name": "B", "layer": )" + deep + "}]}");
  auto errors = LoadScene("Bad");
  ASSERT_EQ(errors.size(), 2u);
  for (auto& e : errors) {
    EXPECT_NE(e.find("unknown layer"), std::string::npos) << e;
    EXPECT_LT(e.size(), 300u) << e.substr(0, 300);
  }
}

// Only regular files of a bounded size are read: a device, a FIFO or a file
// past the limit is refused at once.
TEST_F(Readers, ScenesThatAreNotFilesOrTooLargeAreRefused) {
  fs::create_directories(root / "scenes");
  fs::create_symlink("/dev/zero", root / "scenes/Zero.json");
  ASSERT_EQ(mkfifo((root / "scenes/Pipe.json").c_str(), 0600), 0);
  {
    testsupport::WriteFile(root / "scenes/Huge.json", "");
    fs::resize_file(root / "scenes/Huge.json", engine::Assets::kMaxAssetBytes + 1);  // sparse: no disk used
  }
  ExpectOneError(LoadScene("Zero"), {"scenes/Zero.json", "not a regular file"});
  ExpectOneError(LoadScene("Pipe"), {"scenes/Pipe.json", "not a regular file"});
  ExpectOneError(LoadScene("Huge"), {"scenes/Huge.json", "larger than"});
}

// A parent chain 50,000 deep: the objects past the hierarchy limit stay at
// the root, with one error naming the file; nothing recurses per level.
TEST_F(Readers, DeepParentChainsAreCutAtTheLimit) {
  std::string text = R"({"objects": [{"id": "0", "name": "N0"})";
  for (int i = 1; i < 50000; ++i)
    text += ",\n{\"id\": \"" + std::to_string(i) + "\", \"name\": \"N" + std::to_string(i) + "\", \"parent\": \"" +
            std::to_string(i - 1) + "\"}";
  testsupport::WriteFile(root / "scenes/Deep.json", text + "]}");
  ExpectOneError(LoadScene("Deep"), {"scenes/Deep.json", "nested deeper than 1000 levels"});
  int deepest = 0;
  size_t count = 0;
  std::vector<std::pair<engine::Transform*, int>> todo;
  for (engine::GameObject* g : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) todo.push_back({g->transform(), 1});
  while (!todo.empty()) {
    auto [t, depth] = todo.back();
    todo.pop_back();
    ++count;
    deepest = std::max(deepest, depth);
    for (engine::Transform* c : t->children()) todo.push_back({c, depth + 1});
  }
  EXPECT_EQ(count, 50000u);
  EXPECT_EQ(deepest, 1000);
}

// Templates placing templates multiply; past the limit an instance is not
// placed. (The limit is lowered here so that the test stays quick; the
// default counts the same way.)
TEST_F(Readers, TemplateFanOutIsCapped) {
  struct Limit {
    size_t old = engine::internalSetMaxObjectsPerFile(5000);
    ~Limit() { engine::internalSetMaxObjectsPerFile(old); }
  } limit;
  testsupport::WriteFile(root / "resources/Fan/T0.json", R"({"objects": [{"id": "r", "name": "Leaf"}]})");
  for (int level = 1; level <= 4; ++level) {
    std::string doc = R"({"objects": [{"id": "root", "name": "N"})";
    for (int i = 0; i < 16; ++i)
      doc += R"(, {"id": ")" + std::to_string(i) + R"(", "parent": "root", "template": "Fan/T)" +
             std::to_string(level - 1) + R"("})";
    testsupport::WriteFile(root / ("resources/Fan/T" + std::to_string(level) + ".json"), doc + "]}");
  }
  testsupport::WriteFile(root / "scenes/Bad.json", R"({"objects": [{"id": "x", "template": "Fan/T4"},
    {"id": "y", "template": "Fan/T4"}]})");
  auto errors = LoadScene("Bad");
  ASSERT_GE(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Fan/T3"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("it is not placed"), std::string::npos) << errors[0];
  size_t objects = 0;
  std::function<void(engine::GameObject*)> count = [&](engine::GameObject* g) {
    ++objects;
    for (auto* c : g->transform()->children()) count(c->gameObject());
  };
  for (auto* g : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) count(g);
  EXPECT_LE(objects, 5000u);
  EXPECT_GT(objects, 0u);  // what fits is placed
}

// Many canvases on one object load and update in time linear in their number.
TEST_F(Readers, ManyCanvasesOnOneObject) {
  std::string comps;
  for (int i = 0; i < 10000; ++i) comps += std::string(i ? "," : "") + R"({"type": "Canvas"})";
  testsupport::WriteFile(root / "scenes/Bad.json",
                         R"({"objects": [{"id": "c", "name": "C", "rect": {}, "components": [)" + comps + "]}]}");
  EXPECT_TRUE(LoadScene("Bad").empty());
  auto* g = engine::GameObject::Find("C");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetComponents<engine::ui::Canvas>().size(), 10000u);
}

}  // namespace
