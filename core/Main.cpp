/*
 * Gives the game one persistent hub for its data tables, and runs the coin balance and unlock
 * stock on the records it hands out. Sington creates the hub on demand and has the tables loaded
 * before any record is built. The static wallet calls go through that hub to a single cached
 * profile, and balance changes end in AdjustMoney. Stock changes are made directly on the unlock
 * records passed in, following their links by key.
 */
#include "core/Main.h"

#include "engine/audio/AudioManager.h"

#include <climits>
#include <cstdint>
#include <set>

#include "engine/core/Log.h"

using engine::DataTables;
using engine::Debug;

engine::Ref<Main> Main::mainSington;
// Static, so the hub's Awake and Sington share it and the tables are loaded by whichever comes
// first.
engine::WorldFlag Main::initDataFlag{true};
Main::SoundHook Main::playSoundHook;

KELVOR_REGISTER(Main) {}

// ---------------------------------------------------------------- the hub

Main* Main::Sington() {
  // The Ref is asked first, so a new hub is made only when it yields no object.
  if (Main* m = mainSington.get()) return m;
  engine::GameObject* go = engine::GameObject::Create("Main");
  engine::Object::DontDestroyOnLoad(go);
  Main* m = go->AddComponent<Main>();
  mainSington = m;
  InitGDEDataManager();
  return m;
}

void Main::InitGDEDataManager() {
  if (!initDataFlag) return;
  if (!DataTables::Init("gde_data", false)) Debug::LogError("Error initializing!");
  // Cleared after a failed load too, so the load is tried once and the error is logged once.
  initDataFlag = false;
}

void Main::Awake() { InitGDEDataManager(); }

const engine::DataTables::Dictionary& Main::GetGameDate() { return DataTables::DataDictionary(); }

std::shared_ptr<GDEUserDataData> Main::GetUserData() {
  // The same record is returned for as long as this hub holds it, so the wallet's reads and writes
  // meet on one balance.
  if (data) return data;
  bool ok = false;
  data = DataTables::Build<GDEUserDataData>("UserData", &ok);
  if (!ok) {
    // Without the asset's profile the player's saved fields still belong to
    // "UserData": load and save them there, never under "_money".
    data = DataTables::BuildReference<GDEUserDataData>("UserData");
  }
  return data;
}

std::shared_ptr<GDELevelData> Main::GetNowLevelData(int levelNumber) {
  // The key is the word and the number joined, so 3 looks up "level3". The member is replaced on
  // each call and keeps the latest record alive.
  level = DataTables::Build<GDELevelData>("level" + std::to_string(levelNumber));
  return level;
}

std::shared_ptr<GDECarData> Main::GetNowCarData() {
  // The key is read from the profile at each call; carData does not follow a later change of
  // nowcar until this runs again.
  carData = DataTables::Build<GDECarData>(GetUserData()->nowcar());
  return carData;
}

const std::vector<std::string>* Main::GetKeysBySchema(const std::string& schemaName) {
  return DataTables::GetAllKeysBySchema(schemaName);
}

std::string Main::SchemaNameOfClass(std::string_view className) {
  // The test keeps size() - 7 from wrapping round, as it is unsigned. Only the length is checked,
  // not the letters: "GDECarData" has 10 characters, so 3 are kept from position 3, "Car".
  if (className.size() < 7) return std::string();
  return std::string(className.substr(3, className.size() - 7));
}

std::string Main::Trim(std::string_view s) {
  // The characters are listed outright, so the result does not depend on the locale.
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// ---------------------------------------------------------------- the wallet

bool Main::CheckEnoughtMoney(int count) { return Sington()->GetUserData()->money() >= count; }

bool Main::CheckEnoughtMoney(const std::shared_ptr<GDEUnLockItemData>& item) {
  if (!item) {
    Debug::LogError("GDEUnLockItemData Item is null");
    return false;
  }
  return CheckEnoughtMoney(item->coin());
}

// The sign is not tested: a negative count lowers the balance.
void Main::EarnMoney(int count, bool playSoundEffect) { AdjustMoney(count, playSoundEffect); }

void Main::PayMoeny(int count, bool playSoundEffect) {
  // -INT_MIN does not exist; the offset saturates like the sum below.
  AdjustMoney(count == INT_MIN ? INT_MAX : -count, playSoundEffect);
}

bool Main::TryPayMoney(int count, bool playSoundEffect) {
  // A negative count is refused because PayMoeny negates it and would add coins. The sound is
  // reached only by a payment that goes through.
  if (count < 0 || !CheckEnoughtMoney(count)) return false;
  PayMoeny(count, playSoundEffect);
  return true;
}

void Main::PayMoeny(const std::shared_ptr<GDEUnLockItemData>& item, bool playSoundEffect) {
  if (!item) {
    Debug::LogError("GDEUnLockItemData Item is null");
    return;
  }
  PayMoeny(item->coin(), playSoundEffect);
}

void Main::AdjustMoney(int countOffset, bool playSoundEffect) {
  auto profile = Sington()->GetUserData();
  // The balance saturates at the ends of its range instead of wrapping round.
  std::int64_t sum = static_cast<std::int64_t>(profile->money()) + countOffset;
  // The sum is formed in 64 bits, so it is exact before it is cut back: 2147483640 + 10 becomes
  // 2147483647.
  if (sum > INT_MAX) sum = INT_MAX;
  if (sum < INT_MIN) sum = INT_MIN;
  profile->money(static_cast<int>(sum));
  if (playSoundEffect) {
    // Tests replace the hook; the game plays the sound group through the audio manager.
    if (playSoundHook)
      playSoundHook("Buy", 1.0f);
    else
      engine::AudioManager::PlaySound("Buy", 1.0f);
  }
}

// ---------------------------------------------------------------- unlock stock

void Main::SellUnlockItems(const std::shared_ptr<GDEUnLockItemData>& item) {
  if (!item) {
    Debug::LogError("GDEUnLockItemData Item is null");
    return;
  }
  // A chain of linked records loses one unit each; a chain that comes back to
  // a record already sold in this sale stops there.
  std::set<std::string> sold;
  std::shared_ptr<GDEUnLockItemData> current = item;
  while (current) {
    // A count of -1 is left unchanged and ends the walk. For A with 3, linked to B with 1, linked
    // to C with -1, the result is A 2, B 0, C -1.
    if (current->goodcount() == -1) return;
    // Records earlier in the chain keep their reduced counts when a later one is sold out.
    if (current->goodcount() < 1) {
      Debug::LogError(current->Key() + " --> Good have been sell out. Shouldn't be selled again");
      return;
    }
    current->goodcount(current->goodcount() - 1);
    sold.insert(current->Key());
    const std::string next = current->firstPurchaseUnlock();
    if (next.empty()) return;
    // Keys are compared, not pointers, and the record just sold is already in the set, so a link
    // to itself is caught as well.
    if (sold.count(next)) {
      Debug::LogError(current->Key() + ": the firstPurchaseUnlock chain loops back to " + next + "; the sale stops");
      return;
    }
    bool ok = false;
    current = DataTables::Build<GDEUnLockItemData>(next, &ok);
    if (!ok) return;  // the runtime has logged the unknown key
  }
}

bool Main::CheckUnlockItemsAvailable(const std::shared_ptr<GDEUnLockItemData>& item) {
  if (!item) {
    Debug::LogError("GDEUnLockItemData Item is null");
    return false;
  }
  // Any count but 0 passes, -1 included. Linked records are not looked at.
  return item->goodcount() != 0;
}
