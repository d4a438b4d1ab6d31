// Every window, dialog and overlay template of the UI framework loads and
// comes to life without a single logged error, and each registry row names
// a template whose root carries a window of the stack.
#include "WidgetStackFixture.h"
#include "engine/runtime/Resources.h"

using engine::LogCapture;
using engine::LogType;

namespace {

struct UiTemplates : widgettest::Fixture {};

TEST_F(UiTemplates, LoadAndStartWithoutErrors) {
  const char* paths[] = {"Dialog", "DialogNoAd", "GuideTip", "Overlays/BlackScreen", "Widgets/TopBar",
                         "Widgets/SettingPanel", "Widgets/ShopPanel", "Widgets/GoldShopPanel", "Widgets/DailyPanel",
                         "Widgets/PhotoPanel", "Widgets/OutletsTipPanel", "Window/ShopWindow",
                         "Window/DailyBonusWindow", "Window/LevelWindow", "Window/SettingWindow"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    LogCapture cap;
    engine::GameObject* tmpl = engine::Resources::LoadTemplate(path);
    ASSERT_NE(tmpl, nullptr);
    engine::Instantiate(tmpl, fwindow->transform());
    Seconds(0.1);
    for (auto& m : cap.Messages(LogType::Error)) ADD_FAILURE() << m;
  }
}

TEST_F(UiTemplates, EveryRegistryRowMakesItsWindow) {
  LogCapture cap;
  WidgetDatabase* db = stack->Database();
  ASSERT_NE(db, nullptr);
  EXPECT_GE(db->COUNT(), 7);
  for (const WidgetData& row : db->database) {
    SCOPED_TRACE(row.perfabPath);
    Tavrin::Widget::Widget* w = stack->Push(row.Id, false, false, false, false, false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_id, row.Id);
    EXPECT_EQ(w->IsPoolOnLoad(), row.PoolOnLoad);
  }
  for (auto& m : cap.Messages(LogType::Error)) ADD_FAILURE() << m;
}

}  // namespace

#include "engine/runtime/ObjectData.h"

namespace {

// A template placed under a canvas (copied with a parent, or as an instance
// in a scene file) keeps its rectangles' places against their anchors: the
// top bar sits flush with the top and its buttons stay at their insets.
TEST_F(UiTemplates, TemplatesPlacedUnderACanvasKeepTheirAnchoredPlaces) {
  auto check = [](engine::GameObject* bar) {
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->rectTransform()->anchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(bar->transform()->Find("BackButton")->gameObject()->rectTransform()->anchoredPosition(),
              glm::vec2(20.0f, 0.0f));
  };
  check(engine::Instantiate(engine::Resources::LoadTemplate("Widgets/TopBar"), canvas->transform()));
  auto doc = engine::Json::parse(R"({"objects": [
      {"id": "c", "name": "Top", "rect": {}, "components": [{"type": "Canvas"}]},
      {"id": "bar", "template": "Widgets/TopBar", "parent": "c"}]})");
  engine::BuildOptions o;
  o.file = "placed";
  auto roots = engine::BuildObjects(doc, o);
  ASSERT_EQ(roots.size(), 1u);
  check(roots[0]->transform()->children()[0]->gameObject());
}

}  // namespace
