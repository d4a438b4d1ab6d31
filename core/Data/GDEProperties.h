/*
 * Turns one table of properties into abstract classes, each with a getter and a setter that share
 * a name. GDEValue chooses how a value type is passed, and the declaring macro applies it to each
 * row of the table. Code holding an interface reaches a record's field by virtual call without
 * knowing the record's class. The table macro stays defined after the header ends, so another file
 * can expand it with a macro of its own and stay in step with the interfaces.
 */
#pragma once
// One interface per field name of the game-data records: every record class
// that has the field implements it, so generic views read and write the
// unlocked flag, the unlock record, the icon or the info text of any record.
//
// Each property is described once, in KELVOR_GDE_PROPERTIES: the interface's
// name (IGDEProperty<Name>), the accessor's name and the value's type. The
// record classes (GDERecords.h) name their fields by these properties and
// take the accessors, members, asset reads and saved reads from them.
#include <glm/vec4.hpp>
#include <memory>
#include <string>

// Declarations are enough here because the interfaces only name std::shared_ptr to these classes,
// which is allowed for an incomplete type. Code that creates such a record or reaches into it
// needs the full class.
class GDEItemData;
class GDEUnLockItemData;
class GDEUnlockTypeData;
class GDEItemTypeData;

// How a value of a record field is handed in and out: texts and colours by
// reference on the way in, everything else by value.
template <class T>
struct GDEValue {
  using Get = T;
  using Set = T;
  // The braces value-initialise: numbers start at 0, flags at false and record references empty. A
  // plain local or member of type int without them would hold an indeterminate value. Passing a
  // std::shared_ptr by value, as Get and Set do here, gives the receiver a share in the record of
  // its own.
  static T Initial() { return T{}; }
};
// The getter hands out a reference, so an implementation has to return a stored string and not a
// temporary. A caller who needs the text after the record is gone, or after the field is set
// again, must copy it.
template <>
struct GDEValue<std::string> {
  using Get = const std::string&;
  using Set = const std::string&;
  // Returns by value although Get is a reference: the fresh string has no other owner. For the
  // same reason a member that stores the field takes the property's type, not Get.
  static std::string Initial() { return {}; }
};
// Unlike a text, a colour is returned as a copy of four floats, so a caller's colour doesn't
// follow later changes to the record, and changing the copy has no effect on the field; only the
// setter does that.
template <>
struct GDEValue<glm::vec4> {
  using Get = glm::vec4;
  using Set = const glm::vec4&;
  // Sets the four components, alpha included, so the start value doesn't hang on how GLM is
  // configured to default-construct a vector.
  static glm::vec4 Initial() { return glm::vec4(0.0f); }
};

// P(Name, accessor, type)
#define KELVOR_GDE_PROPERTIES(P) \
  P(AddCapacity, addCapacity, float)                            \
  P(AddTank, addTank, float)                                    \
  P(Addhandle, addhandle, float)                                \
  P(Addspeed, addspeed, float)                                  \
  P(BackupUnlockItemKey, backupUnlockItemKey, std::string)      \
  P(Belongscene, belongscene, std::string)                      \
  P(Best, best, float)                                          \
  P(BottomTexture, bottomTexture, std::string)                  \
  P(BounsRatio, bounsRatio, float)                              \
  P(CapacityLevel, capacityLevel, int)                          \
  P(CliffTexture, cliffTexture, std::string)                    \
  P(Coin, coin, int)                                            \
  P(FirstPurchaseUnlock, firstPurchaseUnlock, std::string)      \
  P(ForbiddenSkipLevelCount, forbiddenSkipLevelCount, int)      \
  P(FreeModeRewarRatio, freeModeRewarRatio, int)                \
  P(FullCapacity, fullCapacity, float)                          \
  P(G1st, g1st, float)                                          \
  P(G2st, g2st, float)                                          \
  P(G3st, g3st, float)                                          \
  P(GameOil, gameOil, float)                                    \
  P(GamePP, gamePP, int)                                        \
  P(Goodcount, goodcount, int)                                  \
  P(GroundTexture, groundTexture, std::string)                  \
  P(Handle, handle, float)                                      \
  P(Hp, hp, int)                                                \
  P(Icon, icon, std::string)                                    \
  P(Info, info, std::string)                                    \
  P(Isunlcok, isunlcok, bool)                                   \
  P(ItemSkin, itemSkin, int)                                    \
  P(ItemType, itemType, std::shared_ptr<GDEItemTypeData>)       \
  P(KelvorMaxCapacity, kelvorMaxCapacity, float)                \
  P(Light, light, float)                                        \
  P(LightColor, lightColor, glm::vec4)                          \
  P(MaxCapacityLevel, maxCapacityLevel, int)                    \
  P(MaxLevel, maxLevel, int)                                    \
  P(MaxOil, MaxOil, float)                                      \
  P(MaxPP, maxPP, int)                                          \
  P(Money, money, int)                                          \
  P(NowLevel, nowLevel, int)                                    \
  P(NowStars, nowStars, int)                                    \
  P(Nowcar, nowcar, std::string)                                \
  P(Nowimage, nowimage, std::shared_ptr<GDEItemData>)           \
  P(Nowlevel, nowlevel, int)                                    \
  P(Nowloader, nowloader, std::string)                          \
  P(Nowpaint, nowpaint, std::shared_ptr<GDEItemData>)           \
  P(Nowscene, nowscene, std::string)                            \
  P(Nowwheel, nowwheel, std::shared_ptr<GDEItemData>)           \
  P(OilAddTime, oilAddTime, float)                              \
  P(OilUseEmptyTime, oilUseEmptyTime, float)                    \
  P(Paintcolor, paintcolor, glm::vec4)                          \
  P(PpAddTime, ppAddTime, float)                                \
  P(Probability, probability, float)                            \
  P(Repeatability, repeatability, int)                          \
  P(Resouce, resouce, std::string)                              \
  P(RoadTexture, roadTexture, std::string)                      \
  P(SceneName, sceneName, std::string)                          \
  P(SceneShowName, sceneShowName, std::string)                  \
  P(SkyColor, skyColor, glm::vec4)                              \
  P(Skymat, skymat, std::string)                                \
  P(Speed, speed, float)                                        \
  P(TankStart, tankStart, float)                                \
  P(Tempimage, tempimage, std::shared_ptr<GDEItemData>)         \
  P(Temppaint, temppaint, std::shared_ptr<GDEItemData>)         \
  P(Tempwheel, tempwheel, std::shared_ptr<GDEItemData>)         \
  P(Time, Time, float)                                          \
  P(Toshow, toshow, std::string)                                \
  P(TwoTexture, twoTexture, std::string)                        \
  P(TypeName, TypeName, std::string)                            \
  P(UnLockItem, unLockItem, std::shared_ptr<GDEUnLockItemData>) \
  P(UnlockStarsNumber, unlockStarsNumber, int)                  \
  P(UnlockType, unlockType, std::shared_ptr<GDEUnlockTypeData>) \
  P(UpDateMoney, upDateMoney, int)                              \
  P(ViewImage, viewImage, std::string)

// P(Coin, coin, int) becomes class IGDEPropertyCoin with int coin() const and void coin(int); for
// Icon both functions use const std::string&. Both are pure, so a concrete record has to define
// the pair. A record with several properties inherits several Value aliases and must qualify the
// one it means. The type is a single macro argument, so one with a bare comma, such as a map,
// would be split and needs an alias first.
#define KELVOR_GDE_DECLARE_PROPERTY(Name, accessor, Type)            \
  class IGDEProperty##Name {                                         \
   public:                                                           \
    using Value = Type;                                              \
    virtual ~IGDEProperty##Name() = default;                         \
    virtual GDEValue<Type>::Get accessor() const = 0;                \
    virtual void accessor(GDEValue<Type>::Set value) = 0;            \
  };
// Declares one interface per row. Rows that differ only in case, such as NowLevel and Nowlevel,
// give separate interfaces with separate accessors, nowLevel and nowlevel, so a slip in case picks
// another property without an error here. In the table each row but the last ends in a backslash;
// a row added at the end needs one on the row before it, or the macro stops short.
KELVOR_GDE_PROPERTIES(KELVOR_GDE_DECLARE_PROPERTY)
#undef KELVOR_GDE_DECLARE_PROPERTY
