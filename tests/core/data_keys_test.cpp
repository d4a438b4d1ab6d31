// Every record key that the game names exists in the shipped asset, in the
// schema the game looks for it, and the key enumerations match record keys.
#include <string>
#include <vector>

#include "core/Data/GDEDataKeys.h"
#include "core/Data/GDEItemKeys.h"
#include "data_fixture.h"

using engine::DataTables;

namespace {

// Tests that ask DataTables directly call Init first, while the reference test reaches the asset
// through hub() alone.
struct KeysTest : DataFixture {};

// Both ends are included, so Range("scene", 1, 4, "Unlock") gives scene1Unlock to scene4Unlock. A
// from above to gives an empty list.
std::vector<std::string> Range(const std::string& prefix, int from, int to, const std::string& suffix = "") {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i) + suffix);
  return out;
}

TEST_F(KeysTest, EveryNamedRecordExistsInItsSchema) {
  ASSERT_TRUE(DataTables::Init("gde_data"));
  // Keys are grouped by the schema they must belong to, because HasKey is asked for the pair: a
  // key filed under another schema fails just like an absent one.
  std::vector<std::pair<std::string, std::vector<std::string>>> named = {
      {"UserData", {"UserData"}},
      {"Level", Range("level", 1, 40)},
      {"Car", {"car1", "loader1"}},
      {"Kelvor", {"kelvor"}},
      {"Scene", Range("scene", 1, 4)},
      {"Lottery", Range("Lottery", 1, 18)},
      {"UnlockType", {"Coin", "WatchAd", "CoinAndAd", "Gift"}},
      {"ItemType",
       {"Vehicle", "Wheel", "Paint", "Scene", "CashPack", "Kelvor", "LotteryChance", "LotteryEmpty", "Image",
        "RemoveAd"}},
      {"UnLockItem",
       {"loader1Unlock", "carPaintUnlock", "carWheelUnlock", "kelvor7Unlock", "kelvor8Unlock", "LotteryChanceUnlock",
        "LotteryReward11", "LotteryReward12", "LotteryReward13", "IgnoreNullUnlockItem", "WatchAdUnlockWheel",
        "WatchAdUnlockPaint"}},
  };
  // Appends to a schema that already has a row in the table above. A schema name without a row
  // matches nothing and its keys are dropped silently, so a new schema needs its row first.
  auto add = [&](const std::string& schema, std::vector<std::string> keys) {
    for (auto& [s, list] : named)
      if (s == schema) list.insert(list.end(), keys.begin(), keys.end());
  };
  add("Kelvor", Range("kelvor", 1, 8));
  add("UnLockItem", Range("scene", 1, 4, "Unlock"));
  add("UnLockItem", Range("car", 1, 8, "Unlock"));
  add("UnLockItem", Range("LotteryRewardCoin", 1, 10));
  add("UnLockItem", Range("UnlockImageType", 1, 5));
  // The truck and loader image rewards are numbered from 2, so asking for number 1 would fail.
  add("UnLockItem", Range("LotteryRewardImageTruck", 2, 4));
  add("UnLockItem", Range("LotteryRewardImageloader", 2, 4));
  std::vector<std::string> items;
  // Two machines with 5 paints, 5 wheels and 10 images each make 40 item keys, such as car1_Paint1
  // and loader1_Image10.
  for (const std::string m : {"car1", "loader1"}) {
    for (auto& k : Range(m + "_Paint", 1, 5)) items.push_back(k);
    for (auto& k : Range(m + "_Wheel", 1, 5)) items.push_back(k);
    for (auto& k : Range(m + "_Image", 1, 10)) items.push_back(k);
  }
  // Item has no row in the table, so it gets a new one here; add would have found nothing to
  // extend.
  named.emplace_back("Item", items);

  for (const auto& [schema, keys] : named)
    for (const auto& key : keys) EXPECT_TRUE(DataTables::HasKey(key, schema)) << schema << " / " << key;

  // The profile's choices and the level list's scene name records of the asset.
  auto user = hub()->GetUserData();
  EXPECT_TRUE(DataTables::HasKey(user->nowcar(), "Car"));
  EXPECT_TRUE(DataTables::HasKey(user->nowloader(), "Car"));
  EXPECT_TRUE(DataTables::HasKey(user->nowscene(), "Scene"));
  EXPECT_STREQ(GDEItemKeys::Level_level40, "level40");
}

TEST_F(KeysTest, EveryReferenceOfTheAssetResolvesInTheRightSchema) {
  // The capture must exist before the lists are built, since unresolved references are logged
  // during the build.
  engine::LogCapture cap;
  auto cars = hub()->GetDataList<GDECarData>();
  auto kelvors = hub()->GetDataList<GDEKelvorData>();
  auto lottery = hub()->GetDataList<GDELotteryData>();
  auto scenes = hub()->GetDataList<GDESceneData>();
  auto shops = hub()->GetDataList<GDEShopData>();
  auto unlocks = hub()->GetDataList<GDEUnLockItemData>();
  // On failure the first captured message is printed; the empty check keeps the index valid when
  // nothing was logged.
  EXPECT_EQ(cap.Count(engine::LogType::Error), 0) << (cap.Entries().empty() ? "" : cap.Entries()[0].message);
  for (const auto& u : unlocks) {
    // ASSERT stops the test here, because the checks below dereference both references.
    ASSERT_TRUE(u->unlockType()) << u->Key();
    ASSERT_TRUE(u->itemType()) << u->Key();
    EXPECT_TRUE(GDEUnlockTypeOfKey(u->unlockType()->Key()).has_value()) << u->Key();
    if (u->itemType()->Key() == "CashPack") {
      EXPECT_GT(std::stoi(u->info()), 0) << u->Key();  // the coins are in the info text
    }
  }
  for (const auto& l : lottery) {
    ASSERT_TRUE(l->unLockItem()) << l->Key();
    // The backup is held as plain key text and not as a record reference, so building the list
    // does not prove that it resolves.
    EXPECT_TRUE(DataTables::HasKey(l->backupUnlockItemKey(), "UnLockItem")) << l->Key();
  }
  for (const auto& c : cars) {
    EXPECT_EQ(c->paint_list().size(), 5u);
    EXPECT_EQ(c->wheel_list().size(), 5u);
    EXPECT_EQ(c->image_list().size(), 10u);
    // The null test comes first, so a missing choice fails the check without being dereferenced. A
    // machine must start with parts that are already unlocked.
    EXPECT_TRUE(c->nowpaint() && c->nowpaint()->isunlcok()) << c->Key();
    EXPECT_TRUE(c->nowwheel() && c->nowwheel()->isunlcok()) << c->Key();
    EXPECT_TRUE(c->nowimage() && c->nowimage()->isunlcok()) << c->Key();
  }
}

TEST_F(KeysTest, KeyEnumerationsNameRecordKeys) {
  // The enumerator and its record key differ here: CoinAndWatchAd is stored as CoinAndAd. Reading
  // back accepts both spellings, while writing gives the record key.
  EXPECT_EQ(GDEKeyOf(GDEUnlockTypeDataKeys::CoinAndWatchAd), "CoinAndAd");
  EXPECT_EQ(GDEUnlockTypeOfKey("CoinAndAd"), GDEUnlockTypeDataKeys::CoinAndWatchAd);
  EXPECT_EQ(GDEUnlockTypeOfKey("CoinAndWatchAd"), GDEUnlockTypeDataKeys::CoinAndWatchAd);
  EXPECT_EQ(engine::EnumName(GDEUnlockTypeDataKeys::WatchAd), "WatchAd");
  // The numeric values are pinned, so reordering or inserting enumerators shows up here.
  EXPECT_EQ(static_cast<int>(GDEUnlockTypeDataKeys::Gift), 7);
  EXPECT_EQ(GDEKeyOf(GDEItemTypeDataKeys::Paint), "Paint");
  EXPECT_EQ(static_cast<int>(GDEItemTypeDataKeys::Kelvor), 6);
  ASSERT_TRUE(DataTables::Init("gde_data"));
  for (auto v : {GDEUnlockTypeDataKeys::Coin, GDEUnlockTypeDataKeys::WatchAd, GDEUnlockTypeDataKeys::CoinAndWatchAd,
                 GDEUnlockTypeDataKeys::Gift})
    EXPECT_TRUE(DataTables::HasKey(GDEKeyOf(v), "UnlockType")) << GDEKeyOf(v);
  // Casting 1 to 6 covers the item types up to Kelvor, which is 6 as checked above; a gap in that
  // range would give a key without a record.
  for (int v = 1; v <= 6; ++v)
    EXPECT_TRUE(DataTables::HasKey(GDEKeyOf(static_cast<GDEItemTypeDataKeys>(v)), "ItemType"));
}

}  // namespace
