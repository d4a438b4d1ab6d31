/*
 * Keeps the distinct won level ids as one comma-separated string in the prefs and counts them from
 * it.
 */
#include "play/RewardServices.h"

#include <sstream>

#include "engine/prefs/Prefs.h"

namespace {
constexpr const char* kKey = "RatemeCompletedLevels";
}

RatemeLevelHandler& RatemeLevelHandler::GetInstance() {
  static RatemeLevelHandler handler;
  return handler;
}

void RatemeLevelHandler::CompleteLevel(const std::string& levelId, const std::function<void()>& closeCallback) {
  std::string list = engine::Prefs::GetString(kKey, "");
  bool known = false;
  std::stringstream in(list);
  for (std::string id; std::getline(in, id, ',');) known |= id == levelId;
  // An id containing a comma would read back as several, so it is not stored; the callback runs
  // all the same.
  if (!known && levelId.find(',') == std::string::npos)
    engine::Prefs::SetString(kKey, list.empty() ? levelId : list + "," + levelId);
  if (closeCallback) closeCallback();
}

int RatemeLevelHandler::completedCount() const {
  std::string list = engine::Prefs::GetString(kKey, "");
  if (list.empty()) return 0;
  // One more id than commas: "3,7,12" gives 3.
  int n = 1;
  for (char c : list) n += c == ',';
  return n;
}
