/*
 * Loads the data tables on first use and answers questions about their keys; the getters call
 * InitGDEDataManager before they touch DataTables, and ExistKey relies on GetDataDictionary for
 * that.
 */
#include "core/GDEDataExtensions.h"

#include "engine/core/Log.h"

using engine::DataTables;

engine::WorldFlag GDEDataExtensions::initDataFlag{true};

KELVOR_REGISTER(GDEDataExtensions) {}

void GDEDataExtensions::InitGDEDataManager() {
  if (!initDataFlag) return;
  if (!DataTables::Init("gde_data", false)) engine::Debug::LogError("Error initializing!");
  // Cleared after a failed Init too, so later calls neither retry nor log again.
  initDataFlag = false;
}

const engine::DataTables::Dictionary& GDEDataExtensions::GetDataDictionary() {
  InitGDEDataManager();
  return DataTables::DataDictionary();
}

const std::vector<std::string>* GDEDataExtensions::GetKeysList(const std::string& schemaName) {
  InitGDEDataManager();
  return DataTables::GetAllKeysBySchema(schemaName);
}

bool GDEDataExtensions::ExistKey(const std::string& key) {
  if (GetDataDictionary().count(key)) return true;
  engine::Debug::LogError("Null Item Of Target Key:" + key);
  return false;
}
