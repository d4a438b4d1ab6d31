// The data-table runtime: the asset format, its errors, and the game going on
// with empty records when the asset is missing or broken.
#include <string>
#include <vector>

#include "data_fixture.h"
#include "engine/core/Log.h"

using engine::DataTables;
using engine::LogCapture;
using engine::LogType;

namespace {

// Several tests replace the asset with text of their own, so the error paths run without changing
// the shipped file.
struct TablesTest : DataFixture {};

TEST_F(TablesTest, RealAssetLoadsEverySchemaInOrder) {
  ASSERT_TRUE(DataTables::Init("gde_data"));
  EXPECT_EQ(DataTables::SourceName(), "assets/data/gde_data.json");
  // Order matters in this comparison: schemas are listed as they appear in the asset, not sorted.
  EXPECT_EQ(DataTables::Schemas(),
            (std::vector<std::string>{"UserData", "Level", "Car", "Item", "UnLockItem", "UnlockType", "ItemType",
                                      "Lottery", "Scene", "Shop", "Kelvor"}));
  EXPECT_TRUE(DataTables::Init("gde_data"));  // a second call returns at once
  ASSERT_TRUE(DataTables::SchemaOf("car1_Wheel3"));
  EXPECT_EQ(*DataTables::SchemaOf("car1_Wheel3"), "Item");
  // The raw table holds a reference as key text; it becomes a record when the owner is built.
  EXPECT_EQ(DataTables::FindTable("car1")->at("nowpaint"), "car1_Paint1");
  // The key identifies the table and is taken out of it, so it can't be mistaken for a field.
  EXPECT_FALSE(DataTables::FindTable("car1")->contains("_key"));
}

TEST_F(TablesTest, MalformedAssetIsLoggedWithFileAndPlace) {
  LogCapture cap;
  // Lines and columns count from 1. The stray comma stands on the third line after three spaces,
  // the quoted name with its colon, a space, a bracket, a space and a brace, which makes it column
  // 18.
  EXPECT_FALSE(DataTables::InitFromText("{\"schemas\": [\n  {\"name\": \"Level\",\n   \"records\": [ {,} ]}]}",
                                        "assets/data/gde_data.json"));
  EXPECT_TRUE(cap.Contains(LogType::Error, "assets/data/gde_data.json:3:18: malformed game data"));
  EXPECT_TRUE(cap.Contains(LogType::Error, "no game data was loaded; the game runs with empty records"));
  // A syntax error discards everything; no part of the text read before it is kept.
  EXPECT_TRUE(DataTables::DataDictionary().empty());

  // The game goes on: lookups fail with the runtime's error, the profile
  // keeps its own key so that saved fields stay where they belong.
  Main::initDataFlag = false;
  auto user = hub()->GetUserData();
  EXPECT_EQ(user->Key(), "UserData");
  user->money(5);
  EXPECT_EQ(engine::Prefs::GetInt("UserData_money", 0), 5);
  // Other records lose their key when the lookup fails, unlike the profile above.
  EXPECT_EQ(hub()->GetNowLevelData(1)->Key(), "");
  EXPECT_TRUE(cap.Contains("Null Item Of Target Key: (GDELevelData).(level1)"));
  // With no data a schema's key list is null and not an empty list, so callers must test the
  // pointer.
  EXPECT_EQ(hub()->GetKeysBySchema("Level"), nullptr);
}

TEST_F(TablesTest, MissingAssetAndEncryptedAssetAreErrors) {
  {
    LogCapture cap;
    EXPECT_FALSE(DataTables::Init("no_such_data"));
    EXPECT_TRUE(cap.Contains(LogType::Error, "no_such_data: the game-data asset was not found"));
    EXPECT_TRUE(cap.Contains(LogType::Error, "no game data was loaded"));
  }
  // Clears the failed attempt, so that the next Init starts afresh.
  DataTables::Reset();
  {
    LogCapture cap;
    EXPECT_FALSE(DataTables::Init("gde_data", true));
    EXPECT_TRUE(cap.Contains(LogType::Error, "encrypted game data is not supported"));
  }
  DataTables::Reset();
  {
    // The hub logs its own line once.
    LogCapture cap;
    // Valid JSON, but a list at the top where an object holding schemas is needed, so the message
    // is about structure and not syntax.
    ASSERT_TRUE(DataTables::InitFromText("[]", "x.json") == false);
    EXPECT_TRUE(cap.Contains("x.json: the game data has no \"schemas\" list at its top"));
  }
}

TEST_F(TablesTest, BadRecordsAndFieldsAreSkippedByName) {
  // The faults sit side by side with good data: fields of the wrong type, a record without a key,
  // a repeated key, a schema without a name and a number in a list of keys.
  const char* asset = R"({"schemas": [
    {"name": "Level", "records": [
      {"_key": "level1", "Time": "long", "money": 2.5, "isunlcok": 1, "g1st": 10},
      {"Time": 3},
      {"_key": "level1", "Time": 9}]},
    {"records": []},
    {"name": "Car", "records": [{"_key": "car1", "nowpaint": 7, "paint_list": ["p1", 3]}]},
    {"name": "Item", "records": [{"_key": "p1", "paintcolor": [1, 0, 0]}]}]})";
  LogCapture cap;
  // Loading still succeeds, since a bad record or schema costs just itself.
  ASSERT_TRUE(DataTables::InitFromText(asset, "t.json"));
  EXPECT_TRUE(cap.Contains("t.json: schemas[0] (\"Level\").records[1]: a record needs a \"_key\" text"));
  EXPECT_TRUE(cap.Contains("t.json: schemas[0] (\"Level\").records[2]: the key \"level1\" is already a record"));
  EXPECT_TRUE(cap.Contains("t.json: schemas[1]: a schema needs a \"name\" text"));
  // The first level1 wins; its repeat neither replaces it nor appears in the key list.
  EXPECT_EQ(*DataTables::GetAllKeysBySchema("Level"), std::vector<std::string>{"level1"});

  // Cleared between loading and building, which shows that field types are checked when a record
  // is built and not when the asset is read.
  cap.Clear();
  auto l = DataTables::Build<GDELevelData>("level1");
  // A field of the wrong type keeps its default, while g1st in the same record is still read as
  // 10. The 2.5 given for money is refused outright and not cut down to 2.
  EXPECT_EQ(l->Time(), 0.0f);
  EXPECT_EQ(l->money(), 0);
  EXPECT_FALSE(l->isunlcok());
  EXPECT_EQ(l->g1st(), 10.0f);
  EXPECT_TRUE(cap.Contains("t.json: record \"level1\" field \"Time\" is a text, not a number"));
  EXPECT_TRUE(cap.Contains("t.json: record \"level1\" field \"money\" is a number, not a 32-bit integer"));
  EXPECT_TRUE(cap.Contains("t.json: record \"level1\" field \"isunlcok\" is a number, not a flag"));

  auto car = DataTables::Build<GDECarData>("car1");
  EXPECT_FALSE(car->nowpaint());
  // The list names p1 and the number 3. The number is dropped, leaving one entry and no null in
  // its place.
  ASSERT_EQ(car->paint_list().size(), 1u);
  EXPECT_EQ(car->paint_list()[0]->paintcolor(), glm::vec4(1, 0, 0, 1));  // three components: opaque
  EXPECT_TRUE(cap.Contains("t.json: record \"car1\" field \"nowpaint\" is a number, not a text"));
}

// A record's fields are found in one walk of its table: names that sort
// around them, share their beginnings or differ by case, null values and
// absent fields leave each field its own value.
TEST_F(TablesTest, FieldsAreFoundAmongNamesThatSortAroundThem) {
  // G1st differs from g1st by case, g1 is its beginning and g1stx runs past it. The values differ,
  // so picking a wrong neighbour gives a wrong number: g1st must be 1, not 7, 8 or 9.
  const char* asset = R"({"schemas": [
    {"name": "Level", "records": [
      {"_key": "a", "G1st": 7, "Time": 5, "aaa": 1, "best": null, "g1": 8, "g1st": 1, "g1stx": 9,
       "g2st": 2, "g3st": 3, "hp": 4, "money": 6, "zzz": 0},
      {"_key": "b", "money": 3},
      {"_key": "c"}]},
    {"name": "Car", "records": [
      {"_key": "car1", "wheel_list": ["w"], "zz": 1, "image_list": ["w"], "Speed": 9, "speed": 2}]},
    {"name": "Item", "records": [{"_key": "w", "isunlcok": true}]}]})";
  LogCapture cap;
  ASSERT_TRUE(DataTables::InitFromText(asset, "t.json"));
  struct Case {
    const char* key;
    float time, best, g1, g2, g3;
    int hp, money;
  } cases[] = {{"a", 5, 0, 1, 2, 3, 4, 6}, {"b", 0, 0, 0, 0, 0, 0, 3}, {"c", 0, 0, 0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    auto l = DataTables::Build<GDELevelData>(c.key);
    EXPECT_EQ(l->Time(), c.time) << c.key;
    EXPECT_EQ(l->best(), c.best) << c.key;
    EXPECT_EQ(l->g1st(), c.g1) << c.key;
    EXPECT_EQ(l->g2st(), c.g2) << c.key;
    EXPECT_EQ(l->g3st(), c.g3) << c.key;
    EXPECT_EQ(l->hp(), c.hp) << c.key;
    EXPECT_EQ(l->money(), c.money) << c.key;
  }
  auto car = DataTables::Build<GDECarData>("car1");
  // Speed with a capital is 9 and must not be taken for speed.
  EXPECT_EQ(car->speed(), 2.0f);
  EXPECT_TRUE(car->paint_list().empty());
  ASSERT_EQ(car->wheel_list().size(), 1u);
  ASSERT_EQ(car->image_list().size(), 1u);
  // Both lists name w, and the comparison is between pointers: one record is shared, not built
  // twice.
  EXPECT_EQ(car->wheel_list()[0], car->image_list()[0]);
  EXPECT_TRUE(car->wheel_list()[0]->isunlcok());
  // Unknown names, nulls and absent fields are normal input and log no record error.
  EXPECT_FALSE(cap.Contains(LogType::Error, "record"));
}

}  // namespace
