// Game-data records: saved-field keys and encodings, setters, colours,
// references, shared live records and the shipped level table.
#include <cmath>
#include <string>
#include <vector>

#include "core/Data/GDERecords.h"
#include "data_fixture.h"
#include "engine/core/Log.h"

using engine::DataTables;
using engine::LogCapture;
using engine::Prefs;

namespace {

// Tests here write through record setters and read through Prefs, or the reverse, so that the
// saved form is checked apart from the record's own view of it.
struct RecordsTest : DataFixture {};

TEST_F(RecordsTest, SettersSaveEachTypeUnderKeyUnderscoreField) {
  auto user = hub()->GetUserData();
  auto lvl = hub()->GetNowLevelData(3);
  auto car = hub()->GetNowCarData();
  auto paint3 = hub()->TryGetCustom<GDEItemData>("car1_Paint3");
  ASSERT_TRUE(paint3);

  // One setter for each kind of stored value: whole number, float, text, flag and record
  // reference.
  user->money(777);
  user->gameOil(42.5f);
  user->nowcar("loader1");
  lvl->isunlcok(true);
  lvl->nowStars(2);
  car->nowpaint(paint3);
  // Going to true first makes the following false a real change. A setter given the value it
  // already holds writes nothing, so a lone false could leave no entry to check.
  paint3->isunlcok(true);
  paint3->isunlcok(false);

  // The default of -1 differs from the expected values, so a missing entry can't pass for a saved
  // one.
  EXPECT_EQ(Prefs::GetInt("UserData_money", -1), 777);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("UserData_gameOil", -1), 42.5f);
  EXPECT_EQ(Prefs::GetString("UserData_nowcar"), "loader1");
  EXPECT_EQ(Prefs::GetInt("level3_isunlcok", -1), 1);
  EXPECT_EQ(Prefs::GetInt("level3_nowStars", -1), 2);
  // A reference is stored as the key of the record it points to, not as that record's contents.
  EXPECT_EQ(Prefs::GetString("car1_nowpaint"), "car1_Paint3");
  EXPECT_EQ(Prefs::GetInt("car1_Paint3_isunlcok", -1), 0);  // flags as 0 or 1
}

TEST_F(RecordsTest, HeldRecordsReadAgainWhatIsWrittenAroundThem) {
  auto user = hub()->GetUserData();
  // Taken before any write, so this is the asset's own value and the later fallbacks can be
  // compared with it.
  const int assetMoney = user->money();
  user->money(assetMoney + 500);

  // Set directly in the store: the held record reads it, and its setter
  // then writes the value it is given, not the old one.
  Prefs::SetInt("UserData_money", 120);
  EXPECT_EQ(user->money(), 120);
  // This is the same amount as the first write. A record still believing in that amount would see
  // no change and leave 120 in the store.
  user->money(assetMoney + 500);
  EXPECT_EQ(Prefs::GetInt("UserData_money", -1), assetMoney + 500);

  // A key deleted: back to the asset's value; so after a delete-all.
  Prefs::DeleteKey("UserData_money");
  EXPECT_EQ(user->money(), assetMoney);
  user->money(assetMoney + 7);
  user->nowcar("loader1");
  Prefs::DeleteAll();
  // Deleting everything must reach records that are already held, not just those built afterwards.
  EXPECT_EQ(user->money(), assetMoney);
  EXPECT_NE(user->nowcar(), "loader1");
  // Again the amount set before the wipe: it must be written, because the record's current value
  // is the asset's once more.
  user->money(assetMoney + 7);
  EXPECT_EQ(Prefs::GetInt("UserData_money", -1), assetMoney + 7);

  // Another record's key leaves this one alone.
  Prefs::SetInt("UserData2_money", 1);
  // UserData2_money begins with the same letters as this record's key, so matching by a loose
  // prefix would disturb the profile.
  EXPECT_EQ(user->money(), assetMoney + 7);
}

TEST_F(RecordsTest, SetterWithTheHeldValueWritesNothing) {
  auto user = hub()->GetUserData();
  auto car = hub()->GetNowCarData();
  // Each setter is given its own getter's result, covering number, text, float, reference, flag
  // and colour. An entry written here would pin the asset's value and hide later changes to the
  // asset.
  user->money(user->money());
  user->nowcar(user->nowcar());
  user->gameOil(user->gameOil());
  car->nowpaint(car->nowpaint());
  car->isunlcok(car->isunlcok());
  auto paint = car->nowpaint();
  paint->paintcolor(paint->paintcolor());
  for (const char* k : {"UserData_money", "UserData_nowcar", "UserData_gameOil", "car1_nowpaint", "car1_isunlcok",
                        "car1_Paint1_paintcolor"})
    EXPECT_FALSE(Prefs::HasKey(k)) << k;
  // The counter-check: a difference of one is enough to create the entry.
  user->money(user->money() + 1);
  EXPECT_TRUE(Prefs::HasKey("UserData_money"));
}

TEST_F(RecordsTest, SavedValuesOverlayTheAssetOnTheNextBuild) {
  // The entries are placed before this test first asks for the hub, so the records meet them while
  // being built.
  Prefs::SetInt("level5_isunlcok", 2);  // only 1 reads as true
  Prefs::SetInt("level6_isunlcok", 1);
  Prefs::SetFloat("level6_Time", 33.0f);
  Prefs::SetString("level6_belongscene", "scene2");
  // An entry of 2 is a valid whole number but not a set flag, so level 5 stays locked.
  EXPECT_FALSE(hub()->GetNowLevelData(5)->isunlcok());
  auto l6 = hub()->GetNowLevelData(6);
  EXPECT_TRUE(l6->isunlcok());
  EXPECT_FLOAT_EQ(l6->Time(), 33.0f);
  EXPECT_EQ(l6->belongscene(), "scene2");
  // No entry: the asset's value.
  EXPECT_EQ(hub()->GetUserData()->nowcar(), "car1");
}

TEST_F(RecordsTest, EntryOfAnotherTypeReadsAsMissingAndIsLogged) {
  // Text stands where a whole number belongs, and a whole number where a float belongs. Neither is
  // converted: gameOil gives the asset's 100, not 3.
  Prefs::SetString("UserData_money", "lots");
  Prefs::SetInt("UserData_gameOil", 3);
  LogCapture cap;
  auto user = hub()->GetUserData();
  EXPECT_EQ(user->money(), 500);
  EXPECT_FLOAT_EQ(user->gameOil(), 100.0f);
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Corrupt preference file for UserData_money"));
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Corrupt preference file for UserData_gameOil"));
}

TEST_F(RecordsTest, SavedNamesThatTheAssetLacksAreRefused) {
  // Machine keys and asset names become resource paths ("Bus/" + nowcar).
  Prefs::SetString("UserData_nowcar", "../../secret");
  Prefs::SetString("UserData_nowloader", "car1");  // a machine of the asset: fine
  Prefs::SetString("car1_Paint2_icon", "../etc/passwd");
  // A reference to a record that does not exist, as opposed to a bad text field; it takes the
  // record lookup path and so logs a different message.
  Prefs::SetString("car1_nowwheel", "nosuchwheel");
  LogCapture cap;
  auto user = hub()->GetUserData();
  EXPECT_EQ(user->nowcar(), "car1");
  EXPECT_EQ(user->nowloader(), "car1");
  // The refused icon falls back to the asset's name for that item, so a saved path never reaches
  // the resource lookup.
  EXPECT_EQ(hub()->TryGetCustom<GDEItemData>("car1_Paint2")->icon(), "car1_Paint2");
  // When the saved key finds no record, the reference set by the asset is kept and the machine
  // still has a wheel.
  EXPECT_EQ(hub()->GetNowCarData()->nowwheel()->Key(), "car1_Wheel1");
  EXPECT_TRUE(cap.Contains("Corrupt preference file for UserData_nowcar"));
  EXPECT_TRUE(cap.Contains("Corrupt preference file for car1_Paint2_icon"));
  EXPECT_TRUE(cap.Contains("Null Item Of Target Key: (GDEItemData).(nosuchwheel)"));

  // The setter applies the same rule as the load: a name that is no machine of the asset changes
  // neither the record nor the store.
  user->nowcar("nosuchcar");
  EXPECT_EQ(user->nowcar(), "car1");
  EXPECT_EQ(Prefs::GetString("UserData_nowcar"), "../../secret");  // untouched by the refused set
}

TEST_F(RecordsTest, ColourIsSavedAsBase64OfQuantisedLittleEndianFloats) {
  auto item = hub()->TryGetCustom<GDEItemData>("car1_Paint2");
  // Setting a colour also rounds the held value to steps of 1/255, so the record shows now what a
  // later load will give back.
  item->paintcolor({0.5f, 0.5f, 0.5f, 1.0f});
  const std::string text = Prefs::GetString("car1_Paint2_paintcolor");
  EXPECT_EQ(text, "AIGAAD+BgAA/gYAAPwAAgD8=");
  // One leading byte and four 4-byte floats make 17 bytes, which base64 turns into six groups of
  // four characters.
  EXPECT_EQ(text.size(), 24u);
  // 0.5 * 255 is 127.5, halfway between two steps, and the even one, 128, is taken.
  const float half = 128.0f / 255.0f;  // 127.5 rounds to even
  EXPECT_EQ(item->paintcolor(), glm::vec4(half, half, half, 1.0f));

  // Read back by a fresh build.
  item.reset();
  // The local holder is released first, so the next lookup has to decode the saved text and can't
  // hand back the live record.
  reload();
  auto again = hub()->TryGetCustom<GDEItemData>("car1_Paint2");
  EXPECT_EQ(again->paintcolor(), glm::vec4(half, half, half, 1.0f));

  // Out-of-range components are clamped before saving.
  EXPECT_EQ(DataTables::QuantizeColor({-1.0f, 2.0f, 1.5f / 255.0f, 2.5f / 255.0f}),
            glm::vec4(0.0f, 1.0f, 2.0f / 255.0f, 2.0f / 255.0f));
}

TEST_F(RecordsTest, CorruptSavedColourReadsAsOpaqueBlack) {
  struct Case {
    const char* text;
    const char* log;
  };
  // The cases fail at different stages: text that doesn't decode, a wrong number of bytes, a wrong
  // leading byte and an empty entry. The leading byte has its own message because the length is
  // right and just the type mark is wrong.
  const std::vector<Case> cases = {
      {"not base64!", "Corrupt preference file for car1_Paint2_paintcolor"},
      {"AIGAAD+BgAA/gYAAPwAA", "Corrupt preference file for car1_Paint2_paintcolor"},  // 15 bytes
      {"AIGAAD+BgAA/gYAAPw==", "Corrupt preference file for car1_Paint2_paintcolor"},  // three floats
      {"AYGAAD+BgAA/gYAAPwAAgD8=", "car1_Paint2_paintcolor is not a Float array"},     // byte 0 is 1
      {"", "Corrupt preference file for car1_Paint2_paintcolor"},
  };
  for (const auto& c : cases) {
    Prefs::SetString("car1_Paint2_paintcolor", c.text);
    // Reloading in each round makes the item read the new text and not keep the colour of the
    // round before.
    reload();
    LogCapture cap;
    auto item = hub()->TryGetCustom<GDEItemData>("car1_Paint2");
    // Damaged colours do not fall back to the asset as damaged numbers do; they become black with
    // full alpha.
    EXPECT_EQ(item->paintcolor(), glm::vec4(0, 0, 0, 1)) << c.text;
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, c.log)) << c.text;
  }
  // An entry of another type is corrupt as well; five floats use the first four.
  Prefs::SetInt("car1_Paint3_paintcolor", 7);
  // 28 characters without padding hold 21 bytes, that is the leading byte and five floats; the
  // surplus float is ignored and not treated as damage.
  Prefs::SetString("car1_Paint4_paintcolor", "AAAAAAAAAIA/AAAAAAAAgD8AAAA/");
  LogCapture cap;
  EXPECT_EQ(hub()->TryGetCustom<GDEItemData>("car1_Paint3")->paintcolor(), glm::vec4(0, 0, 0, 1));
  EXPECT_TRUE(cap.Contains("Corrupt preference file for car1_Paint3_paintcolor"));
  EXPECT_EQ(hub()->TryGetCustom<GDEItemData>("car1_Paint4")->paintcolor(), glm::vec4(0, 1, 0, 1));
}

TEST_F(RecordsTest, ReferenceIsSavedAsKeyAndRebuiltWithItsOwnSavedFields) {
  {
    // The inner scope releases these holders at its end. Together with the reset of the hub's own
    // pointer below, this forces the machine and its paint to be rebuilt from the store.
    auto car = hub()->GetNowCarData();
    auto paint3 = hub()->TryGetCustom<GDEItemData>("car1_Paint3");
    paint3->isunlcok(true);
    car->nowpaint(paint3);
    car->nowpaint(nullptr);  // refused: the entry can't name no record
    // The refused null leaves the earlier choice in place.
    EXPECT_EQ(car->nowpaint(), paint3);
  }
  hub()->carData.reset();
  reload();
  auto car = hub()->GetNowCarData();
  ASSERT_TRUE(car->nowpaint());
  EXPECT_EQ(car->nowpaint()->Key(), "car1_Paint3");
  // The paint is rebuilt with its own entry, car1_Paint3_isunlcok; the machine's entry carries
  // nothing but the key.
  EXPECT_TRUE(car->nowpaint()->isunlcok());
  EXPECT_EQ(car->nowpaint()->unLockItem()->Key(), "carPaintUnlock");
  EXPECT_EQ(car->paint_list().size(), 5u);
}

TEST_F(RecordsTest, SavedReferenceLoadsWhenTheCurrentOneIsEmpty) {
  // A record whose asset reference is empty still takes the player's choice.
  hub();
  Prefs::SetString("shopless_unLockItem", "carPaintUnlock");
  GDEShopData shop;
  // The key has no record in the asset, so the reference can come from nowhere but the saved
  // entry.
  shop.LoadFromSavedData("shopless");
  ASSERT_TRUE(shop.unLockItem());
  EXPECT_EQ(shop.unLockItem()->Key(), "carPaintUnlock");
  GDEShopData empty;
  empty.LoadFromSavedData("nothingsaved");
  // With neither an asset value nor an entry the reference stays null, so callers have to test it.
  EXPECT_FALSE(empty.unLockItem());
}

TEST_F(RecordsTest, LookupsOfOneKeyShareState) {
  auto a = hub()->GetNowLevelData(3);
  auto b = hub()->GetNowLevelData(3);
  // The hub keeps the level it looked up last, and it is the same object and not a copy.
  EXPECT_EQ(hub()->level, b);
  a->nowStars(3);
  EXPECT_EQ(b->nowStars(), 3);

  // A stock sold through one holder is seen through every other, down the
  // reference chain: no sale is lost by a stale copy.
  auto prize = hub()->TryGetCustom<GDELotteryData>("Lottery13")->unLockItem();
  auto item = hub()->TryGetCustom<GDEItemData>("car1_Image2")->unLockItem();
  ASSERT_EQ(prize->Key(), item->Key());
  Main::SellUnlockItems(prize);
  // The sale was made through prize, yet item sees the stock at zero.
  EXPECT_EQ(item->goodcount(), 0);
  LogCapture cap;
  // Selling at zero stock logs and leaves the count at 0 instead of going negative. The default of
  // 99 below shows that the entry really was written.
  Main::SellUnlockItems(item);
  EXPECT_TRUE(cap.Contains("LotteryRewardImageTruck2 --> Good have been sell out. Shouldn't be selled again"));
  EXPECT_EQ(Prefs::GetInt("LotteryRewardImageTruck2_goodcount", 99), 0);
}

TEST_F(RecordsTest, FieldInterfacesReachTheFieldsOfAnyRecord) {
  auto car = hub()->GetNowCarData();
  auto kelvor = hub()->TryGetCustom<GDEKelvorData>("kelvor3");
  auto item = hub()->TryGetCustom<GDEItemData>("loader1_Wheel2");
  // The interface pointers don't own their records; car, kelvor and item above keep them alive
  // through the loops.
  std::vector<std::pair<std::string, IGDEPropertyIsunlcok*>> lockables = {
      {"car1", car.get()}, {"kelvor3", kelvor.get()}, {"loader1_Wheel2", item.get()}};
  for (auto& [key, p] : lockables) {
    // Inverting the flag guarantees a change whatever the asset says, and so guarantees an entry
    // to find.
    p->isunlcok(!p->isunlcok());
    EXPECT_TRUE(Prefs::HasKey(key + "_isunlcok")) << key;
  }
  std::vector<IGDEPropertyUnLockItem*> priced = {car.get(), kelvor.get(), item.get()};
  for (auto* p : priced) EXPECT_TRUE(p->unLockItem());
  IGDEPropertyIcon* icon = item.get();
  EXPECT_EQ(icon->icon(), "loader1_Wheel2");
  IGDEPropertyInfo* info = item->unLockItem().get();
  EXPECT_EQ(info->info(), "Wheels");
}

TEST_F(RecordsTest, UnknownKeyGivesAnEmptyRecordAndTheRuntimeError) {
  LogCapture cap;
  // One past the last level. The caller gets a usable record with an empty key and not a null
  // pointer, so failure has to be told from the key.
  auto lvl = hub()->GetNowLevelData(41);
  ASSERT_TRUE(lvl);
  EXPECT_EQ(lvl->Key(), "");
  EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Null Item Of Target Key: (GDELevelData).(level41)"));
  // A key of another schema is not a record of this class.
  bool ok = true;
  // car1 exists but belongs to the Car schema. The flag reports the mismatch, which the returned
  // record alone might not show.
  DataTables::Build<GDELevelData>("car1", &ok);
  EXPECT_FALSE(ok);
}

TEST_F(RecordsTest, FortyLevelsGrowAndStayWinnable) {
  const auto* keys = hub()->GetKeysList<GDELevelData>();
  ASSERT_TRUE(keys);
  ASSERT_EQ(keys->size(), 40u);
  float prevTime = 0;
  for (int n = 1; n <= 40; ++n) {
    // The key list keeps the asset's order, so index n - 1 is level n.
    EXPECT_EQ((*keys)[n - 1], "level" + std::to_string(n));
    auto l = hub()->GetNowLevelData(n);
    ASSERT_EQ(l->Key(), "level" + std::to_string(n));
    // A new profile starts with level 1 open and the others locked.
    EXPECT_EQ(l->isunlcok(), n == 1) << n;
    // Starting from 0, this requires a positive time for level 1 and a strictly longer one for
    // each level after it.
    EXPECT_GT(l->Time(), prevTime) << n;
    // Together these four checks demand 0 < g1st < g2st < g3st < Time, so the star thresholds
    // can't coincide or fall outside the level's time.
    EXPECT_LT(0.0f, l->g1st()) << n;
    EXPECT_LT(l->g1st(), l->g2st()) << n;
    EXPECT_LT(l->g2st(), l->g3st()) << n;
    EXPECT_LT(l->g3st(), l->Time()) << n;  // three stars can be won
    EXPECT_GT(l->money(), 0) << n;
    EXPECT_EQ(l->belongscene(), hub()->GetUserData()->nowscene()) << n;  // listed by the level select
    prevTime = l->Time();
  }
}

}  // namespace
