/*
 * Turns the JSON window registry into rows and answers lookups on them by id or index. Static
 * initialisation registers a loader for the type and the names of the window ids; a later load
 * reads the file and passes it to FromJson, which checks it row by row and keeps the accepted rows
 * in file order. Lookups return pointers into the row vector, so adding, removing or sorting rows
 * makes earlier results stale.
 */
#include "ui/Widget/WidgetDatabase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"

using Tavrin::Widget::WidgetName;

namespace Tavrin::Widget {
std::string NameOf(WidgetName id) { return engine::EnumName(id); }
}  // namespace Tavrin::Widget

const WidgetData* WidgetDatabase::Find(WidgetName id) const {
  for (const WidgetData& row : database)
    if (row.Id == id) return &row;
  return nullptr;
}

// Only the first row with the id goes; if the id is listed twice, Find then answers the second
// row.
void WidgetDatabase::Remove(WidgetName id) {
  auto it = std::find_if(database.begin(), database.end(), [id](const WidgetData& r) { return r.Id == id; });
  if (it != database.end()) database.erase(it);
}

void WidgetDatabase::RemoveAt(int index) {
  if (index < 0 || index >= COUNT()) {
    engine::Debug::LogError("WidgetDatabase.RemoveAt: no row at index " + std::to_string(index));
    return;
  }
  database.erase(database.begin() + index);
}

const WidgetData* WidgetDatabase::GameUI(int index) const {
  if (index < 0 || index >= COUNT()) {
    engine::Debug::LogError("WidgetDatabase.GameUI: no row at index " + std::to_string(index));
    return nullptr;
  }
  return &database[static_cast<size_t>(index)];
}

// Stable, so rows sharing an id keep their order and Find still answers the same one. DailyPanel
// comes before DialogPanel, since 'a' sorts before 'i'.
void WidgetDatabase::SortAlphabeticallyAtoZ() {
  std::stable_sort(database.begin(), database.end(), [](const WidgetData& a, const WidgetData& b) {
    return Tavrin::Widget::NameOf(a.Id) < Tavrin::Widget::NameOf(b.Id);
  });
}

namespace {
// Collects the errors of one row's fields.
class RowContext final : public engine::LoadContext {
 public:
  engine::Object* ResolveObject(const engine::Json&) override { return nullptr; }
  engine::Object* ResolveAsset(const engine::Json&) override { return nullptr; }
  // Errors are gathered instead of logged at once, so that FromJson can report one line per row.
  void Error(const std::string& message) override { errors.push_back(message); }
  std::vector<std::string> errors;
};
}  // namespace

std::unique_ptr<WidgetDatabase> WidgetDatabase::FromJson(const engine::Json& doc, const std::string& file) {
  auto db = std::make_unique<WidgetDatabase>();
  db->name("WidgetDatabase");
  const engine::Json* rows = nullptr;
  if (doc.is_object() && doc.contains("database")) rows = &doc["database"];
  // A document without the list still yields a database, though an empty one.
  if (!rows || !rows->is_array()) {
    engine::Debug::LogError(file + ": the registry has no \"database\" list of rows");
    return db;
  }
  for (size_t i = 0; i < rows->size(); ++i) {
    const engine::Json& row = (*rows)[i];
    WidgetData data;
    RowContext ctx;
    // Load runs first so that its field errors are collected even for a row without Id. The Id
    // must be present because data.Id starts as TopBar, and a missing one would pass for that
    // window.
    bool ok = engine::Serializer<WidgetData>::Load(data, row, ctx) && row.contains("Id");
    if (!row.is_object() || !row.contains("Id")) ctx.errors.push_back("the row has no Id");
    if (ok) {
      const std::string n = Tavrin::Widget::NameOf(data.Id);
      // NameOf gives the bare number for a value without a name, so a text of only digits and
      // minus signs means an unknown id. A value of 7, a gap in the enum, comes back as "7" and is
      // refused.
      if (n.empty() || n.find_first_not_of("-0123456789") == std::string::npos) {
        ctx.errors.push_back("the Id " + n + " is no window id");
        ok = false;
      }
    }
    if (ok && data.perfabPath.empty()) {
      ctx.errors.push_back("the row has no perfabPath");
      ok = false;
    }
    if (!ok) {
      std::string why;
      for (auto& e : ctx.errors) why += (why.empty() ? "" : "; ") + e;
      engine::Debug::LogError(file + ": row " + std::to_string(i) + " is left out: " + why);
      continue;
    }
    db->database.push_back(data);
  }
  return db;
}

namespace {
// The lambda runs for its side effects; the bool only gives it something to initialise.
[[maybe_unused]] const bool kLoader = [] {
  engine::Resources::RegisterLoader(typeid(WidgetDatabase), [](std::string_view path) -> std::unique_ptr<engine::Object> {
    // The path "WidgetDatabase" becomes "resources/WidgetDatabase.json".
    const std::string file = "resources/" + std::string(path) + ".json";
    auto doc = engine::Assets::ReadJson(file);  // a parse error is logged with the file
    if (!doc) return nullptr;
    return WidgetDatabase::FromJson(*doc, file);
  });
  // A new enum member needs an entry here too: without a name its registry row is left out by
  // FromJson.
  engine::RegisterEnum<WidgetName>(
      "WidgetName", {{"TopBar", WidgetName::TopBar},
                     {"ShopPanle", WidgetName::ShopPanle},
                     {"GoldShopPanel", WidgetName::GoldShopPanel},
                     {"SettingPanel", WidgetName::SettingPanel},
                     {"DailyPanel", WidgetName::DailyPanel},
                     {"LevelSelectPanel", WidgetName::LevelSelectPanel},
                     {"StuntPanel", WidgetName::StuntPanel},
                     {"SubmitPanel", WidgetName::SubmitPanel},
                     {"HighScorePanel", WidgetName::HighScorePanel},
                     {"GeneraLeaderBoardPanel", WidgetName::GeneraLeaderBoardPanel},
                     {"DialogPanel", WidgetName::DialogPanel},
                     {"AchievementPanel", WidgetName::AchievementPanel},
                     {"ScenePanel", WidgetName::ScenePanel},
                     {"SpinPrizeWheelPanel", WidgetName::SpinPrizeWheelPanel},
                     {"OutletsPanel", WidgetName::OutletsPanel},
                     {"OutletsTipPanel", WidgetName::OutletsTipPanel},
                     {"PhotoPanel", WidgetName::PhotoPanel},
                     {"SkillPanel", WidgetName::SkillPanel},
                     {"ModeselectPanel", WidgetName::ModeselectPanel},
                     {"None", WidgetName::None}});
  return true;
}();
}  // namespace

KELVOR_REGISTER_STRUCT(WidgetData) {
  r.Field("Id", &WidgetData::Id)
      .Field("perfabPath", &WidgetData::perfabPath)
      .Field("PoolOnLoad", &WidgetData::PoolOnLoad)
      .Field("dialogWidget", &WidgetData::dialogWidget);
}
