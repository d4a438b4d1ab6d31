// The data hub and wallet: the singleton, key lists, list searches, the
// coin balance with its sound, and the stock of unlock records.
#include <string>
#include <vector>

#include "data_fixture.h"
#include "engine/core/Log.h"

using engine::DataTables;
using engine::LogCapture;
using engine::LogType;
using engine::Prefs;

namespace {

// The fixture gives every test a fresh settings store and raises the load flags again, so balances
// and stock changed in one test never reach the next.
struct HubTest : DataFixture {
  // Builds the record straight from its key instead of looking it up, so a test can pick any
  // stock: -1 is unlimited, 0 is sold out, a positive number counts the units left.
  std::shared_ptr<GDEUnLockItemData> unlock(const std::string& key, int goodcount, const std::string& link = "") {
    auto u = std::make_shared<GDEUnLockItemData>(key);
    u->goodcount(goodcount);
    u->firstPurchaseUnlock(link);
    return u;
  }
};

TEST_F(HubTest, SingtonIsOnePersistentObjectThatLoadsTheDataOnce) {
  Main* m = hub();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->gameObject()->name(), "Main");
  EXPECT_EQ(Main::Sington(), m);
  // The fixture left this flag true; the first hub() call loads the tables and clears it, so later
  // calls do not load again.
  EXPECT_FALSE(Main::initDataFlag);
  EXPECT_EQ(m->GetGameDate().size(), DataTables::DataDictionary().size());
  EXPECT_GT(m->GetGameDate().size(), 150u);
  // This compares pointers: both calls must return one shared record, or a change made through one
  // would be missed through the other.
  EXPECT_EQ(m->GetUserData(), m->GetUserData());
  EXPECT_EQ(m->GetUserData()->Key(), "UserData");
}

TEST_F(HubTest, FirstStartHasAFullTankLivesAndCoins) {
  auto u = hub()->GetUserData();
  // Compared with the record's own maximum rather than a number, so retuning the asset does not
  // break the test.
  EXPECT_EQ(u->gameOil(), u->MaxOil());
  EXPECT_GT(u->MaxOil(), 0.0f);
  EXPECT_EQ(u->gamePP(), u->maxPP());
  EXPECT_GT(u->maxPP(), 0);
  EXPECT_GT(u->money(), 0);
  EXPECT_EQ(u->nowlevel(), 1);
  EXPECT_EQ(hub()->GetNowCarData()->Key(), "car1");
  EXPECT_TRUE(hub()->TryGetCustom<GDECarData>(u->nowloader()));
}

TEST_F(HubTest, KeyListsBySchemaAndByClass) {
  const auto* cars = hub()->GetKeysBySchema("Car");
  ASSERT_TRUE(cars);
  EXPECT_EQ(*cars, (std::vector<std::string>{"car1", "car2", "car3", "loader1", "loader2"}));
  // An unknown schema gives a null pointer, not an empty list, so callers must check before
  // dereferencing.
  EXPECT_EQ(hub()->GetKeysBySchema("NoSuchSchema"), nullptr);
  EXPECT_EQ(hub()->GetKeysList<GDELevelData>(), DataTables::GetAllKeysBySchema("Level"));
  EXPECT_EQ(hub()->GetKeysList<GDEUserDataData>(), DataTables::GetAllKeysBySchema("UserData"));
  // The class name loses its GDE prefix and one Data suffix, which is why GDEUserDataData above
  // still maps to UserData.
  EXPECT_EQ(Main::SchemaNameOfClass("GDEUnLockItemData"), "UnLockItem");
  const auto* lottery = hub()->GetKeysList<GDELotteryData>();
  ASSERT_TRUE(lottery);
  ASSERT_EQ(lottery->size(), 18u);
  EXPECT_EQ(lottery->front(), "Lottery1");
  // The keys keep their numeric order; sorted as text, the list would end with Lottery9.
  EXPECT_EQ(lottery->back(), "Lottery18");

  auto all = hub()->GetDataList<GDECarData>();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(Main::GetKeysList(all), *cars);
  LogCapture cap;
  // Results follow the order asked for, and a key with no record is logged and dropped rather than
  // left as a null entry, so car1 lands at index 1.
  auto some = hub()->GetDataList<GDECarData>({"loader1", "ghost", "car1"});
  ASSERT_EQ(some.size(), 2u);
  EXPECT_EQ(some[0]->Key(), "loader1");
  EXPECT_TRUE(cap.Contains("Null Item Of Target Key: (GDECarData).(ghost)"));
  EXPECT_EQ(hub()->TryGetCustom<GDECarData>("ghost"), nullptr);
}

TEST_F(HubTest, ListSearches) {
  auto list =
      hub()->GetDataList<GDEItemData>({"car1_Paint1", "car1_Paint2", "car1_Paint3", "car1_Paint4", "car1_Paint5"});
  ASSERT_EQ(list.size(), 5u);
  // A hole in the middle: searches must report it, step over it and still count it, so car1_Paint5
  // stays at index 4.
  list[2] = nullptr;
  {
    LogCapture cap;
    EXPECT_EQ(Main::GetListIndex(list, std::string("car1_Paint5")), 4);
    EXPECT_EQ(cap.Messages(LogType::Error), std::vector<std::string>{"Error : list[2] is null!"});
  }
  {
    LogCapture cap;
    EXPECT_EQ(Main::GetListIndex(list, std::string("")), -1);
    EXPECT_EQ(Main::GetListIndex(list, std::shared_ptr<GDEItemData>()), -1);
    EXPECT_EQ(cap.Count(LogType::Error), 2);
    EXPECT_TRUE(cap.Contains("Error data is null!"));
    EXPECT_EQ(GDEDataExtensions::GetElementIndex(list, std::string("")), -1);
    EXPECT_TRUE(cap.Contains("Data Key is null"));
  }
  EXPECT_EQ(Main::GetListIndex(list, list[3]), 3);
  auto cars = hub()->GetDataList<GDECarData>();
  // GetListElementData ignores spaces around the key, while GetListIndex needs an exact match and
  // returns -1 for the same text.
  EXPECT_EQ(Main::GetListElementData(cars, " car1 "), cars[0]);
  EXPECT_EQ(Main::GetListIndex(cars, std::string(" car1 ")), -1);
  EXPECT_EQ(GDEDataExtensions::TryGetCustom(cars, std::string("loader1")), cars[3]);
  EXPECT_TRUE(Main::IsNullOrEmpty(std::shared_ptr<GDECarData>()));
  EXPECT_TRUE(Main::IsNullOrEmpty(std::make_shared<GDECarData>()));
  EXPECT_FALSE(Main::IsNullOrEmpty(cars[0]));
}

TEST_F(HubTest, WalletChangesTheSavedBalanceWithoutCheckingIt) {
  auto u = hub()->GetUserData();
  u->money(30);
  EXPECT_FALSE(Main::CheckEnoughtMoney(50));
  Main::PayMoeny(50, false);  // callers check first; paying does not
  EXPECT_EQ(u->money(), -20);
  // The setter writes through to the settings under record key, underscore, field name; the
  // fallback of 0 differs from 30 - 50 = -20, so the value was really stored.
  EXPECT_EQ(Prefs::GetInt("UserData_money", 0), -20);
  EXPECT_TRUE(sounds.empty());

  Main::EarnMoney(10, true);
  EXPECT_EQ(u->money(), -10);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0], std::make_pair(std::string("Buy"), 1.0f));

  auto paint = hub()->TryGetCustom<GDEUnLockItemData>("carPaintUnlock");
  // From -10, earning the price plus 10 leaves exactly the price: the check must accept an equal
  // balance, and paying then ends at 0.
  Main::EarnMoney(paint->coin() + 10, false);
  EXPECT_TRUE(Main::CheckEnoughtMoney(paint));
  Main::PayMoeny(paint, true);
  EXPECT_EQ(u->money(), 0);
  EXPECT_EQ(sounds.size(), 2u);

  // The balance saturates instead of wrapping round.
  u->money(2147483600);
  // 2147483600 + 1000 is 953 past the largest 32-bit int, so the sum is held at 2147483647.
  Main::EarnMoney(1000, false);
  EXPECT_EQ(u->money(), 2147483647);
}

TEST_F(HubTest, SellingTakesOneUnitDownTheLinkedChain) {
  // Called for its side effect: the tables are loaded before the capture starts and before any
  // linked key is looked up.
  hub();
  LogCapture cap;
  auto unlimited = unlock("u_unlimited", -1);
  Main::SellUnlockItems(unlimited);
  EXPECT_EQ(unlimited->goodcount(), -1);

  // A record sold with a linked record of unlimited stock.
  auto linked = hub()->TryGetCustom<GDEUnLockItemData>("carWheelUnlock");
  ASSERT_EQ(linked->goodcount(), -1);
  auto one = unlock("u_one", 1, "carWheelUnlock");
  Main::SellUnlockItems(one);
  EXPECT_EQ(one->goodcount(), 0);
  // The fallback 9 could not pass for a sold-out stock, so reading 0 shows the sale was saved.
  EXPECT_EQ(Prefs::GetInt("u_one_goodcount", 9), 0);
  EXPECT_EQ(linked->goodcount(), -1);

  // Selling at stock 0 is refused with an error, unlike -1, which sells without counting down.
  Main::SellUnlockItems(one);
  EXPECT_TRUE(cap.Contains(LogType::Error, "u_one --> Good have been sell out. Shouldn't be selled again"));
  Main::SellUnlockItems(nullptr);
  EXPECT_TRUE(cap.Contains(LogType::Error, "GDEUnLockItemData Item is null"));

  EXPECT_TRUE(Main::CheckUnlockItemsAvailable(unlock("a", -1)));
  EXPECT_TRUE(Main::CheckUnlockItemsAvailable(unlock("b", 3)));
  EXPECT_FALSE(Main::CheckUnlockItemsAvailable(unlock("c", 0)));
}

TEST_F(HubTest, ALoopingChainOfLinkedRecordsStops) {
  // A, B and C link in a ring and S links to itself, the longer and the shortest loop a chain can
  // have.
  const char* asset = R"({"schemas": [{"name": "UnLockItem", "records": [
      {"_key": "A", "goodcount": 5, "firstPurchaseUnlock": "B"},
      {"_key": "B", "goodcount": 5, "firstPurchaseUnlock": "C"},
      {"_key": "C", "goodcount": 5, "firstPurchaseUnlock": "A"},
      {"_key": "S", "goodcount": 5, "firstPurchaseUnlock": "S"}]}]})";
  ASSERT_TRUE(DataTables::InitFromText(asset, "loop.json"));
  // Lowered before the first hub() call so that the hub keeps these inline tables instead of
  // loading the game's asset.
  Main::initDataFlag = false;
  LogCapture cap;
  auto a = hub()->TryGetCustom<GDEUnLockItemData>("A");
  Main::SellUnlockItems(a);
  // Each record in the ring goes from 5 to 4 once; the walk stops on coming back to A, which would
  // otherwise drop to 3.
  EXPECT_EQ(a->goodcount(), 4);
  EXPECT_EQ(hub()->TryGetCustom<GDEUnLockItemData>("B")->goodcount(), 4);
  EXPECT_EQ(hub()->TryGetCustom<GDEUnLockItemData>("C")->goodcount(), 4);
  auto s = hub()->TryGetCustom<GDEUnLockItemData>("S");
  Main::SellUnlockItems(s);
  EXPECT_EQ(s->goodcount(), 4);
  EXPECT_TRUE(cap.Contains(LogType::Error, "loops back"));
}

TEST_F(HubTest, ExtensionsLoadTheTablesOnFirstUse) {
  // No hub: the static helpers load the data themselves.
  EXPECT_FALSE(DataTables::initialized());
  auto items = GDEDataExtensions::GetDataList<GDEItemData>();
  EXPECT_EQ(items.size(), 100u);
  // The helpers keep their own load flag, separate from the one in Main, and clear it on first
  // use.
  EXPECT_FALSE(GDEDataExtensions::initDataFlag);
  EXPECT_EQ(GDEDataExtensions::GetDataList<GDEKelvorData>("Kelvor").size(), 9u);
  EXPECT_TRUE(GDEDataExtensions::TryGetCustom<GDESceneData>("scene1"));
  LogCapture cap;
  EXPECT_TRUE(GDEDataExtensions::ExistKey("UserData"));
  EXPECT_FALSE(GDEDataExtensions::ExistKey("nope"));
  EXPECT_TRUE(cap.Contains(LogType::Error, "Null Item Of Target Key:nope"));
}

}  // namespace
