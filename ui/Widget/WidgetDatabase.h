#pragma once
// The window registry: one row per window id with the template to load, the
// pooling flag and the dialog flag. Loaded from the resource "WidgetDatabase"
// (assets/resources/WidgetDatabase.json):
//
//   {"database": [{"Id": "ShopPanle", "perfabPath": "Window/ShopPanel",
//                  "PoolOnLoad": true, "dialogWidget": false}, ...]}
//
// A malformed row is logged (file, row, field) and left out; the others load.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "ui/Widget/WidgetName.h"

struct WidgetData {
  KELVOR_STRUCT(WidgetData)
  Tavrin::Widget::WidgetName Id = Tavrin::Widget::WidgetName::TopBar;
  std::string perfabPath;
  bool PoolOnLoad = false;
  bool dialogWidget = false;
};

class WidgetDatabase final : public engine::Object {
 public:
  std::vector<WidgetData> database;

  // The first row whose Id equals id, or nullptr.
  const WidgetData* Find(Tavrin::Widget::WidgetName id) const;

  // Editing operations of the registry.
  void Add(const WidgetData& row) { database.push_back(row); }
  void Remove(Tavrin::Widget::WidgetName id);
  void RemoveAt(int index);
  int COUNT() const { return static_cast<int>(database.size()); }
  // The row at index; an index outside the list is logged and answers nullptr.
  const WidgetData* GameUI(int index) const;
  std::vector<WidgetData>& GetDatabase() { return database; }
  // By the name of the Id, ascending (byte order of the ASCII names).
  void SortAlphabeticallyAtoZ();

  // Reads the registry from its JSON text; `file` names it in error lines.
  static std::unique_ptr<WidgetDatabase> FromJson(const engine::Json& doc, const std::string& file);
};
