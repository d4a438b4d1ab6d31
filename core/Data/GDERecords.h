/*
 * Declares the record types by expanding one field list per type several times: as base
 * interfaces, as public accessors, as private members and, in the loading bodies, as names, counts
 * and read steps. Setters go through SetField, loading goes through TakeValue and ReadField, and
 * all of them use the accessor's own text as the field name, so memory, asset and save stay
 * matched. The order within a list matters too, because loading pairs the found values with the
 * members by position.
 */
#pragma once
// The record classes of the game data, one per schema of "gde_data". Each field
// has a getter and a setter; a setter given a different value stores it and
// saves it at once under "<Key>_<field>". Records are built through Main or
// GDEDataExtensions (or engine::DataTables::Build), which hand out one shared
// object per key while any code holds it.
//
// Each record's fields are described once, in its KELVOR_GDE_<SCHEMA>_FIELDS
// list: F(Property, accessor, check), in the order in which the asset and the
// saved values are read. Property names a KELVOR_GDE_PROPERTIES entry (its
// type and interface); check is the DataRecord::TextCheck applied to saved
// texts and setters (None: any text). Lists of record references
// (KELVOR_GDE_<SCHEMA>_LISTS: L(accessor, Record)) come from the asset only
// and are never saved.
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Data/DataRecord.h"
#include "core/Data/GDEProperties.h"

// ---- what a field list expands to
#define KELVOR_GDE_BASE(Property, accessor, check) , public IGDEProperty##Property
// Makes a getter and a setter of the same name, told apart by the argument. Both are marked
// override, so a list entry compiles only if the property's interface declares that accessor with
// the same type. The setter hands SetField the accessor's text, so F(Hp, hp, None) saves as
// "<Key>_hp"; renaming an accessor therefore also changes the name its value is saved under.
#define KELVOR_GDE_ACCESSORS(Property, accessor, check)                                              \
  GDEValue<IGDEProperty##Property::Value>::Get accessor() const override { return accessor##_; }    \
  void accessor(GDEValue<IGDEProperty##Property::Value>::Set value) override {                      \
    SetField<TextCheck::check>(#accessor, accessor##_, std::move(value));                          \
  }
// Every field starts from Initial() of its value type, so a record that has not been loaded yet
// still holds defined values.
#define KELVOR_GDE_MEMBER(Property, accessor, check) \
  IGDEProperty##Property::Value accessor##_ = GDEValue<IGDEProperty##Property::Value>::Initial();
// The trailing comma lets the list names follow the field names directly in one braced list; C++
// also accepts it after the last entry.
#define KELVOR_GDE_NAME(Property, accessor, check) #accessor,
// Reads the pointer under the cursor and moves the cursor on. Nothing checks the name against the
// position, so this expansion must run over the same list, in the same order, as the one that
// built the index.
#define KELVOR_GDE_TAKE(Property, accessor, check) TakeValue(*value++, #accessor, accessor##_);
// Needs no cursor, because a saved value is looked up by its name. The check is a template
// argument, so a misspelt one in a field list fails to compile.
#define KELVOR_GDE_READ(Property, accessor, check) ReadField<TextCheck::check>(#accessor, accessor##_);
// The getter returns a reference to the member, so it is valid only while the record lives and
// shows later changes. The setter just moves the new list in; unlike the field setters it does not
// go through SetField.
#define KELVOR_GDE_LIST_ACCESSORS(accessor, Record)                                                        \
  const std::vector<std::shared_ptr<Record>>& accessor() const { return accessor##_; }                     \
  void accessor(std::vector<std::shared_ptr<Record>> value) { accessor##_ = std::move(value); }
// Starts empty and stays so until LoadFromDict takes a list from a table or the setter is called.
#define KELVOR_GDE_LIST_MEMBER(accessor, Record) std::vector<std::shared_ptr<Record>> accessor##_;
#define KELVOR_GDE_LIST_NAME(accessor, Record) #accessor,
// Uses the same cursor as the fields, so the list values must stand behind all field values in the
// array.
#define KELVOR_GDE_TAKE_LIST(accessor, Record) TakeValue(*value++, #accessor, accessor##_);
// Stands in for the list argument of schemas without lists. It expands to nothing, so it adds no
// names, no count and no take steps.
#define KELVOR_GDE_NO_LISTS(L)
// Counts entries at compile time: a list of three fields gives "0 +1 +1 +1", an array of 3. The
// array size thus follows the list when a field is added or removed.
#define KELVOR_GDE_ONE(Property, accessor, check) +1
// Adds the reference lists to the same sum, so Car gets 18 + 3 = 21 slots.
#define KELVOR_GDE_LIST_ONE(accessor, Record) +1
// A LoadFromDict body: every field and list found in one walk of the table,
// then taken in the order of the lists.
#define KELVOR_GDE_TAKE_ALL(FIELDS, LISTS)                                                  \
  {                                                                                        \
    static const FieldIndex index{FIELDS(KELVOR_GDE_NAME) LISTS(KELVOR_GDE_LIST_NAME)};    \
    const engine::Json* values[0 FIELDS(KELVOR_GDE_ONE) LISTS(KELVOR_GDE_LIST_ONE)];       \
    index.Find(*table, values);                                                            \
    const engine::Json* const* value = values;                                             \
    FIELDS(KELVOR_GDE_TAKE)                                                                \
    LISTS(KELVOR_GDE_TAKE_LIST)                                                            \
  }

// Schema "UserData".
#define KELVOR_GDE_USERDATA_FIELDS(F) \
  F(Money, money, None)                                     \
  F(Nowlevel, nowlevel, None)                               \
  F(UnlockStarsNumber, unlockStarsNumber, None)             \
  F(GamePP, gamePP, None)                                   \
  F(MaxPP, maxPP, None)                                     \
  F(ForbiddenSkipLevelCount, forbiddenSkipLevelCount, None) \
  F(PpAddTime, ppAddTime, None)                             \
  F(GameOil, gameOil, None)                                 \
  F(MaxOil, MaxOil, None)                                   \
  F(OilAddTime, oilAddTime, None)                           \
  F(OilUseEmptyTime, oilUseEmptyTime, None)                 \
  F(KelvorMaxCapacity, kelvorMaxCapacity, None)             \
  F(Nowcar, nowcar, CarKey)                                 \
  F(Nowloader, nowloader, CarKey)                           \
  F(Nowscene, nowscene, None)

// The base macro puts ", public IGDEPropertyMoney" and the like behind DataRecord, one interface
// for each of the 15 fields. Code can thus work on a single property without knowing the record
// type; Money, for one, is shared with GDELevelData. Nowcar and Nowloader hold keys and are
// checked as CarKey, while Nowscene takes any text.
class GDEUserDataData : public DataRecord KELVOR_GDE_USERDATA_FIELDS(KELVOR_GDE_BASE) {
 public:
  // GDEDataExtensions::GetKeysList<T> passes this name to Main::SchemaNameOfClass to find the
  // schema, so it has to stay in step with the class name.
  static const char* StaticClassName() { return "GDEUserDataData"; }
  // The schema's name as the tables spell it, which is the class name without "GDE" in front and
  // "Data" behind.
  static std::string SchemaName() { return "UserData"; }
  // Leaves the fields at their initial values; the key and the data arrive with a later
  // LoadFromDict or LoadFromSavedData.
  GDEUserDataData() = default;
  // Passes on the key but loads nothing: until one of the load methods runs, the getters return
  // initial values.
  explicit GDEUserDataData(std::string key) : DataRecord(std::move(key)) {}

  // The accessor's spelling counts, capitals included: MaxOil is written with a capital M here, so
  // its saved name is "<Key>_MaxOil", whereas maxPP gives "<Key>_maxPP".
  KELVOR_GDE_USERDATA_FIELDS(KELVOR_GDE_ACCESSORS)

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  // Can also be called by itself to read the saved values again without going back to the asset.
  void LoadFromSavedData(const std::string& key) override;

 private:
  // Members carry the accessor's name with an underscore, such as money_, and are private, so
  // outside code changes them through the setters that save.
  KELVOR_GDE_USERDATA_FIELDS(KELVOR_GDE_MEMBER)
};

// Schema "Level".
#define KELVOR_GDE_LEVEL_FIELDS(F) \
  F(Isunlcok, isunlcok, None)                     \
  F(Hp, hp, None)                                 \
  F(NowStars, nowStars, None)                     \
  F(Money, money, None)                           \
  F(FreeModeRewarRatio, freeModeRewarRatio, None) \
  F(Time, Time, None)                             \
  F(G3st, g3st, None)                             \
  F(G2st, g2st, None)                             \
  F(G1st, g1st, None)                             \
  F(Best, best, None)                             \
  F(BounsRatio, bounsRatio, None)                 \
  F(Belongscene, belongscene, None)

// Has 12 fields, none of them with a text check, so Belongscene is accepted as it comes. Names
// such as isunlcok, freeModeRewarRatio and bounsRatio are part of the asset and save format:
// correcting the spelling here alone would stop existing values from being found.
class GDELevelData : public DataRecord KELVOR_GDE_LEVEL_FIELDS(KELVOR_GDE_BASE) {
 public:
  static const char* StaticClassName() { return "GDELevelData"; }
  static std::string SchemaName() { return "Level"; }
  GDELevelData() = default;
  explicit GDELevelData(std::string key) : DataRecord(std::move(key)) {}

  // The accessor Time has a capital T, so its asset name is "Time" and its member is Time_.
  KELVOR_GDE_LEVEL_FIELDS(KELVOR_GDE_ACCESSORS)

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  KELVOR_GDE_LEVEL_FIELDS(KELVOR_GDE_MEMBER)
};

// Schema "Car".
#define KELVOR_GDE_CAR_FIELDS(F) \
  F(Isunlcok, isunlcok, None)       \
  F(UpDateMoney, upDateMoney, None) \
  F(NowLevel, nowLevel, None)       \
  F(MaxLevel, maxLevel, None)       \
  F(Speed, speed, None)             \
  F(Handle, handle, None)           \
  F(TankStart, tankStart, None)     \
  F(Addspeed, addspeed, None)       \
  F(Addhandle, addhandle, None)     \
  F(AddTank, addTank, None)         \
  F(Toshow, toshow, AssetPath)      \
  F(UnLockItem, unLockItem, None)   \
  F(Nowpaint, nowpaint, None)       \
  F(Temppaint, temppaint, None)     \
  F(Nowwheel, nowwheel, None)       \
  F(Tempwheel, tempwheel, None)     \
  F(Tempimage, tempimage, None)     \
  F(Nowimage, nowimage, None)
// Taken in this order after the fields. The accessor's text is again the name in the asset, so the
// underscore in "paint_list" matters.
#define KELVOR_GDE_CAR_LISTS(L) \
  L(paint_list, GDEItemData) \
  L(wheel_list, GDEItemData) \
  L(image_list, GDEItemData)

// Joins 18 saved fields with three lists of shared item records. The lists hold shared_ptr, so the
// car keeps its items alive, and an item's change is visible to everyone who holds it. GDEItemData
// is defined further down; pointers to it need only a declaration at this point.
class GDECarData : public DataRecord KELVOR_GDE_CAR_FIELDS(KELVOR_GDE_BASE) {
 public:
  static const char* StaticClassName() { return "GDECarData"; }
  static std::string SchemaName() { return "Car"; }
  GDECarData() = default;
  explicit GDECarData(std::string key) : DataRecord(std::move(key)) {}

  KELVOR_GDE_CAR_FIELDS(KELVOR_GDE_ACCESSORS)
  KELVOR_GDE_CAR_LISTS(KELVOR_GDE_LIST_ACCESSORS)

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  // Covers the 18 fields alone; the lists keep what LoadFromDict or their setters gave them.
  void LoadFromSavedData(const std::string& key) override;

 private:
  KELVOR_GDE_CAR_FIELDS(KELVOR_GDE_MEMBER)
  KELVOR_GDE_CAR_LISTS(KELVOR_GDE_LIST_MEMBER)
};

// Schema "Item".
#define KELVOR_GDE_ITEM_FIELDS(F) \
  F(Isunlcok, isunlcok, None)     \
  F(Resouce, resouce, AssetPath)  \
  F(Icon, icon, AssetPath)        \
  F(Paintcolor, paintcolor, None) \
  F(UnLockItem, unLockItem, None)

// The element type of the lists in GDECarData and GDEKelvorData. Resouce and Icon are checked as
// asset paths; Paintcolor and UnLockItem are not checked.
class GDEItemData : public DataRecord KELVOR_GDE_ITEM_FIELDS(KELVOR_GDE_BASE) {
 public:
  static const char* StaticClassName() { return "GDEItemData"; }
  static std::string SchemaName() { return "Item"; }
  GDEItemData() = default;
  explicit GDEItemData(std::string key) : DataRecord(std::move(key)) {}

  KELVOR_GDE_ITEM_FIELDS(KELVOR_GDE_ACCESSORS)

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  KELVOR_GDE_ITEM_FIELDS(KELVOR_GDE_MEMBER)
};

// Schema "UnLockItem".
#define KELVOR_GDE_UNLOCKITEM_FIELDS(F) \
  F(Goodcount, goodcount, None)                              \
  F(Coin, coin, None)                                        \
  F(FirstPurchaseUnlock, firstPurchaseUnlock, UnlockItemKey) \
  F(Icon, icon, AssetPath)                                   \
  F(Info, info, None)                                        \
  F(UnlockType, unlockType, None)                            \
  F(ItemType, itemType, None)

// FirstPurchaseUnlock is a text that names another record of this kind and is checked as
// UnlockItemKey. The schema is spelled "UnLockItem" with a capital L, unlike "UnlockType"; the two
// spellings must not be made alike, since they are used as lookup names.
class GDEUnLockItemData : public DataRecord KELVOR_GDE_UNLOCKITEM_FIELDS(KELVOR_GDE_BASE) {
 public:
  static const char* StaticClassName() { return "GDEUnLockItemData"; }
  static std::string SchemaName() { return "UnLockItem"; }
  GDEUnLockItemData() = default;
  explicit GDEUnLockItemData(std::string key) : DataRecord(std::move(key)) {}

  KELVOR_GDE_UNLOCKITEM_FIELDS(KELVOR_GDE_ACCESSORS)

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  KELVOR_GDE_UNLOCKITEM_FIELDS(KELVOR_GDE_MEMBER)
};

// Schema "ItemType".
#define KELVOR_GDE_ITEMTYPE_FIELDS(F) \
  F(TypeName, TypeName, None)

// A single field, so the loading array has one slot. Property and accessor share the name
// TypeName, which makes the asset name "TypeName" with a capital T.
class GDEItemTypeData : public DataRecord KELVOR_GDE_ITEMTYPE_FIELDS(KELVOR_GDE_BASE) {
 public:
  static const char* StaticClassName() { return "GDEItemTypeData"; }
  static std::string SchemaName() { return "ItemType"; }
  GDEItemTypeData() = default;
  explicit GDEItemTypeData(std::string key) : DataRecord(std::move(key)) {}

  KELVOR_GDE_ITEMTYPE_FIELDS(KELVOR_GDE_ACCESSORS)

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  KELVOR_GDE_ITEMTYPE_FIELDS(KELVOR_GDE_MEMBER)
};

// Schema "UnlockType".
#define KELVOR_GDE_UNLOCKTYPE_FIELDS(F) \
  F(TypeName, TypeName, None)

// Has the same single property as GDEItemTypeData, so both can be used through
// IGDEPropertyTypeName, but it is a separate schema with its own keys.
class GDEUnlockTypeData : public DataRecord KELVOR_GDE_UNLOCKTYPE_FIELDS(KELVOR_GDE_BASE) {
 public:
  static const char* StaticClassName() { return "GDEUnlockTypeData"; }
  static std::string SchemaName() { return "UnlockType"; }
  GDEUnlockTypeData() = default;
  explicit GDEUnlockTypeData(std::string key) : DataRecord(std::move(key)) {}

  KELVOR_GDE_UNLOCKTYPE_FIELDS(KELVOR_GDE_ACCESSORS)

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  KELVOR_GDE_UNLOCKTYPE_FIELDS(KELVOR_GDE_MEMBER)
};

// Schema "Lottery".
#define KELVOR_GDE_LOTTERY_FIELDS(F) \
  F(Repeatability, repeatability, None)                      \
  F(Probability, probability, None)                          \
  F(Info, info, None)                                        \
  F(BackupUnlockItemKey, backupUnlockItemKey, UnlockItemKey) \
  F(UnLockItem, unLockItem, None)

// BackupUnlockItemKey is a key held as text and gets the UnlockItemKey check, whereas UnLockItem
// is passed with None.
class GDELotteryData : public DataRecord KELVOR_GDE_LOTTERY_FIELDS(KELVOR_GDE_BASE) {
 public:
  static const char* StaticClassName() { return "GDELotteryData"; }
  static std::string SchemaName() { return "Lottery"; }
  GDELotteryData() = default;
  explicit GDELotteryData(std::string key) : DataRecord(std::move(key)) {}

  KELVOR_GDE_LOTTERY_FIELDS(KELVOR_GDE_ACCESSORS)

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  KELVOR_GDE_LOTTERY_FIELDS(KELVOR_GDE_MEMBER)
};

// Schema "Scene".
#define KELVOR_GDE_SCENE_FIELDS(F) \
  F(Isunlcok, isunlcok, None)                \
  F(ItemSkin, itemSkin, None)                \
  F(Light, light, None)                      \
  F(SceneName, sceneName, AssetPath)         \
  F(ViewImage, viewImage, AssetPath)         \
  F(RoadTexture, roadTexture, AssetPath)     \
  F(CliffTexture, cliffTexture, AssetPath)   \
  F(GroundTexture, groundTexture, AssetPath) \
  F(TwoTexture, twoTexture, AssetPath)       \
  F(BottomTexture, bottomTexture, AssetPath) \
  F(Skymat, skymat, AssetPath)               \
  F(Info, info, None)                        \
  F(SceneShowName, sceneShowName, None)      \
  F(LightColor, lightColor, None)            \
  F(SkyColor, skyColor, None)                \
  F(UnLockItem, unLockItem, None)

// The eight fields from SceneName to Skymat are checked as asset paths. SceneShowName, in
// contrast, takes any text, so the two names are not interchangeable.
class GDESceneData : public DataRecord KELVOR_GDE_SCENE_FIELDS(KELVOR_GDE_BASE) {
 public:
  static const char* StaticClassName() { return "GDESceneData"; }
  static std::string SchemaName() { return "Scene"; }
  GDESceneData() = default;
  explicit GDESceneData(std::string key) : DataRecord(std::move(key)) {}

  KELVOR_GDE_SCENE_FIELDS(KELVOR_GDE_ACCESSORS)

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  KELVOR_GDE_SCENE_FIELDS(KELVOR_GDE_MEMBER)
};

// Schema "Shop".
#define KELVOR_GDE_SHOP_FIELDS(F) \
  F(Isunlcok, isunlcok, None)     \
  F(Coin, coin, None)             \
  F(Icon, icon, AssetPath)        \
  F(Info, info, None)             \
  F(UnLockItem, unLockItem, None)

// Shares Isunlcok, Icon, Info, Coin and UnLockItem with other records, so all its fields can be
// reached through interfaces that those records also implement.
class GDEShopData : public DataRecord KELVOR_GDE_SHOP_FIELDS(KELVOR_GDE_BASE) {
 public:
  static const char* StaticClassName() { return "GDEShopData"; }
  static std::string SchemaName() { return "Shop"; }
  GDEShopData() = default;
  explicit GDEShopData(std::string key) : DataRecord(std::move(key)) {}

  KELVOR_GDE_SHOP_FIELDS(KELVOR_GDE_ACCESSORS)

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  KELVOR_GDE_SHOP_FIELDS(KELVOR_GDE_MEMBER)
};

// Schema "Kelvor".
#define KELVOR_GDE_KELVOR_FIELDS(F) \
  F(Isunlcok, isunlcok, None)                 \
  F(CapacityLevel, capacityLevel, None)       \
  F(MaxCapacityLevel, maxCapacityLevel, None) \
  F(FullCapacity, fullCapacity, None)         \
  F(AddCapacity, addCapacity, None)           \
  F(Toshow, toshow, AssetPath)                \
  F(UnLockItem, unLockItem, None)             \
  F(Nowpaint, nowpaint, None)                 \
  F(Temppaint, temppaint, None)
// The same accessor name and element type as the car's paint_list, but the records share no
// interface for it: lists are plain members, not properties.
#define KELVOR_GDE_KELVOR_LISTS(L) \
  L(paint_list, GDEItemData)

// Nine saved fields and one list of shared items. Toshow, Nowpaint, Temppaint and UnLockItem use
// the same property interfaces as GDECarData, so code written against those interfaces serves
// both.
class GDEKelvorData : public DataRecord KELVOR_GDE_KELVOR_FIELDS(KELVOR_GDE_BASE) {
 public:
  static const char* StaticClassName() { return "GDEKelvorData"; }
  static std::string SchemaName() { return "Kelvor"; }
  GDEKelvorData() = default;
  explicit GDEKelvorData(std::string key) : DataRecord(std::move(key)) {}

  KELVOR_GDE_KELVOR_FIELDS(KELVOR_GDE_ACCESSORS)
  KELVOR_GDE_KELVOR_LISTS(KELVOR_GDE_LIST_ACCESSORS)

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  KELVOR_GDE_KELVOR_FIELDS(KELVOR_GDE_MEMBER)
  KELVOR_GDE_KELVOR_LISTS(KELVOR_GDE_LIST_MEMBER)
};
