#pragma once
// The record classes of the game data, one per schema of "gde_data". Each field
// has a getter and a setter; a setter given a different value stores it and
// saves it at once under "<Key>_<field>". Records are built through Main or
// GDEDataExtensions (or engine::DataTables::Build), which hand out one shared
// object per key while any code holds it.
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/Data/DataRecord.h"
#include "core/Data/GDEProperties.h"

// Schema "UserData".
class GDEUserDataData : public DataRecord,
                        public IGDEPropertyMoney,
                        public IGDEPropertyNowlevel,
                        public IGDEPropertyUnlockStarsNumber,
                        public IGDEPropertyGamePP,
                        public IGDEPropertyMaxPP,
                        public IGDEPropertyForbiddenSkipLevelCount,
                        public IGDEPropertyPpAddTime,
                        public IGDEPropertyGameOil,
                        public IGDEPropertyMaxOil,
                        public IGDEPropertyOilAddTime,
                        public IGDEPropertyOilUseEmptyTime,
                        public IGDEPropertyKelvorMaxCapacity,
                        public IGDEPropertyNowcar,
                        public IGDEPropertyNowloader,
                        public IGDEPropertyNowscene {
 public:
  static const char* StaticClassName() { return "GDEUserDataData"; }
  static std::string SchemaName() { return "UserData"; }
  GDEUserDataData() = default;
  explicit GDEUserDataData(std::string key) : DataRecord(std::move(key)) {}

  int money() const override { return money_; }
  void money(int value) override;
  int nowlevel() const override { return nowlevel_; }
  void nowlevel(int value) override;
  int unlockStarsNumber() const override { return unlockStarsNumber_; }
  void unlockStarsNumber(int value) override;
  int gamePP() const override { return gamePP_; }
  void gamePP(int value) override;
  int maxPP() const override { return maxPP_; }
  void maxPP(int value) override;
  int forbiddenSkipLevelCount() const override { return forbiddenSkipLevelCount_; }
  void forbiddenSkipLevelCount(int value) override;
  float ppAddTime() const override { return ppAddTime_; }
  void ppAddTime(float value) override;
  float gameOil() const override { return gameOil_; }
  void gameOil(float value) override;
  float MaxOil() const override { return MaxOil_; }
  void MaxOil(float value) override;
  float oilAddTime() const override { return oilAddTime_; }
  void oilAddTime(float value) override;
  float oilUseEmptyTime() const override { return oilUseEmptyTime_; }
  void oilUseEmptyTime(float value) override;
  float kelvorMaxCapacity() const override { return kelvorMaxCapacity_; }
  void kelvorMaxCapacity(float value) override;
  const std::string& nowcar() const override { return nowcar_; }
  void nowcar(const std::string& value) override;
  const std::string& nowloader() const override { return nowloader_; }
  void nowloader(const std::string& value) override;
  const std::string& nowscene() const override { return nowscene_; }
  void nowscene(const std::string& value) override;

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  int money_ = 0;
  int nowlevel_ = 0;
  int unlockStarsNumber_ = 0;
  int gamePP_ = 0;
  int maxPP_ = 0;
  int forbiddenSkipLevelCount_ = 0;
  float ppAddTime_ = 0.0f;
  float gameOil_ = 0.0f;
  float MaxOil_ = 0.0f;
  float oilAddTime_ = 0.0f;
  float oilUseEmptyTime_ = 0.0f;
  float kelvorMaxCapacity_ = 0.0f;
  std::string nowcar_;
  std::string nowloader_;
  std::string nowscene_;
};

// Schema "Level".
class GDELevelData : public DataRecord,
                     public IGDEPropertyIsunlcok,
                     public IGDEPropertyHp,
                     public IGDEPropertyNowStars,
                     public IGDEPropertyMoney,
                     public IGDEPropertyFreeModeRewarRatio,
                     public IGDEPropertyTime,
                     public IGDEPropertyG3st,
                     public IGDEPropertyG2st,
                     public IGDEPropertyG1st,
                     public IGDEPropertyBest,
                     public IGDEPropertyBounsRatio,
                     public IGDEPropertyBelongscene {
 public:
  static const char* StaticClassName() { return "GDELevelData"; }
  static std::string SchemaName() { return "Level"; }
  GDELevelData() = default;
  explicit GDELevelData(std::string key) : DataRecord(std::move(key)) {}

  bool isunlcok() const override { return isunlcok_; }
  void isunlcok(bool value) override;
  int hp() const override { return hp_; }
  void hp(int value) override;
  int nowStars() const override { return nowStars_; }
  void nowStars(int value) override;
  int money() const override { return money_; }
  void money(int value) override;
  int freeModeRewarRatio() const override { return freeModeRewarRatio_; }
  void freeModeRewarRatio(int value) override;
  float Time() const override { return Time_; }
  void Time(float value) override;
  float g3st() const override { return g3st_; }
  void g3st(float value) override;
  float g2st() const override { return g2st_; }
  void g2st(float value) override;
  float g1st() const override { return g1st_; }
  void g1st(float value) override;
  float best() const override { return best_; }
  void best(float value) override;
  float bounsRatio() const override { return bounsRatio_; }
  void bounsRatio(float value) override;
  const std::string& belongscene() const override { return belongscene_; }
  void belongscene(const std::string& value) override;

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  bool isunlcok_ = false;
  int hp_ = 0;
  int nowStars_ = 0;
  int money_ = 0;
  int freeModeRewarRatio_ = 0;
  float Time_ = 0.0f;
  float g3st_ = 0.0f;
  float g2st_ = 0.0f;
  float g1st_ = 0.0f;
  float best_ = 0.0f;
  float bounsRatio_ = 0.0f;
  std::string belongscene_;
};

// Schema "Car".
class GDECarData : public DataRecord,
                   public IGDEPropertyIsunlcok,
                   public IGDEPropertyUpDateMoney,
                   public IGDEPropertyNowLevel,
                   public IGDEPropertyMaxLevel,
                   public IGDEPropertySpeed,
                   public IGDEPropertyHandle,
                   public IGDEPropertyTankStart,
                   public IGDEPropertyAddspeed,
                   public IGDEPropertyAddhandle,
                   public IGDEPropertyAddTank,
                   public IGDEPropertyToshow,
                   public IGDEPropertyUnLockItem,
                   public IGDEPropertyNowpaint,
                   public IGDEPropertyTemppaint,
                   public IGDEPropertyNowwheel,
                   public IGDEPropertyTempwheel,
                   public IGDEPropertyTempimage,
                   public IGDEPropertyNowimage {
 public:
  static const char* StaticClassName() { return "GDECarData"; }
  static std::string SchemaName() { return "Car"; }
  GDECarData() = default;
  explicit GDECarData(std::string key) : DataRecord(std::move(key)) {}

  bool isunlcok() const override { return isunlcok_; }
  void isunlcok(bool value) override;
  int upDateMoney() const override { return upDateMoney_; }
  void upDateMoney(int value) override;
  int nowLevel() const override { return nowLevel_; }
  void nowLevel(int value) override;
  int maxLevel() const override { return maxLevel_; }
  void maxLevel(int value) override;
  float speed() const override { return speed_; }
  void speed(float value) override;
  float handle() const override { return handle_; }
  void handle(float value) override;
  float tankStart() const override { return tankStart_; }
  void tankStart(float value) override;
  float addspeed() const override { return addspeed_; }
  void addspeed(float value) override;
  float addhandle() const override { return addhandle_; }
  void addhandle(float value) override;
  float addTank() const override { return addTank_; }
  void addTank(float value) override;
  const std::string& toshow() const override { return toshow_; }
  void toshow(const std::string& value) override;
  std::shared_ptr<GDEUnLockItemData> unLockItem() const override { return unLockItem_; }
  void unLockItem(std::shared_ptr<GDEUnLockItemData> value) override;
  std::shared_ptr<GDEItemData> nowpaint() const override { return nowpaint_; }
  void nowpaint(std::shared_ptr<GDEItemData> value) override;
  std::shared_ptr<GDEItemData> temppaint() const override { return temppaint_; }
  void temppaint(std::shared_ptr<GDEItemData> value) override;
  std::shared_ptr<GDEItemData> nowwheel() const override { return nowwheel_; }
  void nowwheel(std::shared_ptr<GDEItemData> value) override;
  std::shared_ptr<GDEItemData> tempwheel() const override { return tempwheel_; }
  void tempwheel(std::shared_ptr<GDEItemData> value) override;
  std::shared_ptr<GDEItemData> tempimage() const override { return tempimage_; }
  void tempimage(std::shared_ptr<GDEItemData> value) override;
  std::shared_ptr<GDEItemData> nowimage() const override { return nowimage_; }
  void nowimage(std::shared_ptr<GDEItemData> value) override;
  const std::vector<std::shared_ptr<GDEItemData>>& paint_list() const { return paint_list_; }
  // Lists come from the asset and are never saved.
  void paint_list(std::vector<std::shared_ptr<GDEItemData>> value) { paint_list_ = std::move(value); }
  const std::vector<std::shared_ptr<GDEItemData>>& wheel_list() const { return wheel_list_; }
  // Lists come from the asset and are never saved.
  void wheel_list(std::vector<std::shared_ptr<GDEItemData>> value) { wheel_list_ = std::move(value); }
  const std::vector<std::shared_ptr<GDEItemData>>& image_list() const { return image_list_; }
  // Lists come from the asset and are never saved.
  void image_list(std::vector<std::shared_ptr<GDEItemData>> value) { image_list_ = std::move(value); }

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  bool isunlcok_ = false;
  int upDateMoney_ = 0;
  int nowLevel_ = 0;
  int maxLevel_ = 0;
  float speed_ = 0.0f;
  float handle_ = 0.0f;
  float tankStart_ = 0.0f;
  float addspeed_ = 0.0f;
  float addhandle_ = 0.0f;
  float addTank_ = 0.0f;
  std::string toshow_;
  std::shared_ptr<GDEUnLockItemData> unLockItem_;
  std::shared_ptr<GDEItemData> nowpaint_;
  std::shared_ptr<GDEItemData> temppaint_;
  std::shared_ptr<GDEItemData> nowwheel_;
  std::shared_ptr<GDEItemData> tempwheel_;
  std::shared_ptr<GDEItemData> tempimage_;
  std::shared_ptr<GDEItemData> nowimage_;
  std::vector<std::shared_ptr<GDEItemData>> paint_list_;
  std::vector<std::shared_ptr<GDEItemData>> wheel_list_;
  std::vector<std::shared_ptr<GDEItemData>> image_list_;
};

// Schema "Item".
class GDEItemData : public DataRecord,
                    public IGDEPropertyIsunlcok,
                    public IGDEPropertyResouce,
                    public IGDEPropertyIcon,
                    public IGDEPropertyPaintcolor,
                    public IGDEPropertyUnLockItem {
 public:
  static const char* StaticClassName() { return "GDEItemData"; }
  static std::string SchemaName() { return "Item"; }
  GDEItemData() = default;
  explicit GDEItemData(std::string key) : DataRecord(std::move(key)) {}

  bool isunlcok() const override { return isunlcok_; }
  void isunlcok(bool value) override;
  const std::string& resouce() const override { return resouce_; }
  void resouce(const std::string& value) override;
  const std::string& icon() const override { return icon_; }
  void icon(const std::string& value) override;
  glm::vec4 paintcolor() const override { return paintcolor_; }
  void paintcolor(const glm::vec4& value) override;
  std::shared_ptr<GDEUnLockItemData> unLockItem() const override { return unLockItem_; }
  void unLockItem(std::shared_ptr<GDEUnLockItemData> value) override;

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  bool isunlcok_ = false;
  std::string resouce_;
  std::string icon_;
  glm::vec4 paintcolor_{0.0f, 0.0f, 0.0f, 0.0f};
  std::shared_ptr<GDEUnLockItemData> unLockItem_;
};

// Schema "UnLockItem".
class GDEUnLockItemData : public DataRecord,
                          public IGDEPropertyGoodcount,
                          public IGDEPropertyCoin,
                          public IGDEPropertyFirstPurchaseUnlock,
                          public IGDEPropertyIcon,
                          public IGDEPropertyInfo,
                          public IGDEPropertyUnlockType,
                          public IGDEPropertyItemType {
 public:
  static const char* StaticClassName() { return "GDEUnLockItemData"; }
  static std::string SchemaName() { return "UnLockItem"; }
  GDEUnLockItemData() = default;
  explicit GDEUnLockItemData(std::string key) : DataRecord(std::move(key)) {}

  int goodcount() const override { return goodcount_; }
  void goodcount(int value) override;
  int coin() const override { return coin_; }
  void coin(int value) override;
  const std::string& firstPurchaseUnlock() const override { return firstPurchaseUnlock_; }
  void firstPurchaseUnlock(const std::string& value) override;
  const std::string& icon() const override { return icon_; }
  void icon(const std::string& value) override;
  const std::string& info() const override { return info_; }
  void info(const std::string& value) override;
  std::shared_ptr<GDEUnlockTypeData> unlockType() const override { return unlockType_; }
  void unlockType(std::shared_ptr<GDEUnlockTypeData> value) override;
  std::shared_ptr<GDEItemTypeData> itemType() const override { return itemType_; }
  void itemType(std::shared_ptr<GDEItemTypeData> value) override;

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  int goodcount_ = 0;
  int coin_ = 0;
  std::string firstPurchaseUnlock_;
  std::string icon_;
  std::string info_;
  std::shared_ptr<GDEUnlockTypeData> unlockType_;
  std::shared_ptr<GDEItemTypeData> itemType_;
};

// Schema "ItemType".
class GDEItemTypeData : public DataRecord, public IGDEPropertyTypeName {
 public:
  static const char* StaticClassName() { return "GDEItemTypeData"; }
  static std::string SchemaName() { return "ItemType"; }
  GDEItemTypeData() = default;
  explicit GDEItemTypeData(std::string key) : DataRecord(std::move(key)) {}

  const std::string& TypeName() const override { return TypeName_; }
  void TypeName(const std::string& value) override;

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  std::string TypeName_;
};

// Schema "UnlockType".
class GDEUnlockTypeData : public DataRecord, public IGDEPropertyTypeName {
 public:
  static const char* StaticClassName() { return "GDEUnlockTypeData"; }
  static std::string SchemaName() { return "UnlockType"; }
  GDEUnlockTypeData() = default;
  explicit GDEUnlockTypeData(std::string key) : DataRecord(std::move(key)) {}

  const std::string& TypeName() const override { return TypeName_; }
  void TypeName(const std::string& value) override;

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  std::string TypeName_;
};

// Schema "Lottery".
class GDELotteryData : public DataRecord,
                       public IGDEPropertyRepeatability,
                       public IGDEPropertyProbability,
                       public IGDEPropertyInfo,
                       public IGDEPropertyBackupUnlockItemKey,
                       public IGDEPropertyUnLockItem {
 public:
  static const char* StaticClassName() { return "GDELotteryData"; }
  static std::string SchemaName() { return "Lottery"; }
  GDELotteryData() = default;
  explicit GDELotteryData(std::string key) : DataRecord(std::move(key)) {}

  int repeatability() const override { return repeatability_; }
  void repeatability(int value) override;
  float probability() const override { return probability_; }
  void probability(float value) override;
  const std::string& info() const override { return info_; }
  void info(const std::string& value) override;
  const std::string& backupUnlockItemKey() const override { return backupUnlockItemKey_; }
  void backupUnlockItemKey(const std::string& value) override;
  std::shared_ptr<GDEUnLockItemData> unLockItem() const override { return unLockItem_; }
  void unLockItem(std::shared_ptr<GDEUnLockItemData> value) override;

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  int repeatability_ = 0;
  float probability_ = 0.0f;
  std::string info_;
  std::string backupUnlockItemKey_;
  std::shared_ptr<GDEUnLockItemData> unLockItem_;
};

// Schema "Scene".
class GDESceneData : public DataRecord,
                     public IGDEPropertyIsunlcok,
                     public IGDEPropertyItemSkin,
                     public IGDEPropertyLight,
                     public IGDEPropertySceneName,
                     public IGDEPropertyViewImage,
                     public IGDEPropertyRoadTexture,
                     public IGDEPropertyCliffTexture,
                     public IGDEPropertyGroundTexture,
                     public IGDEPropertyTwoTexture,
                     public IGDEPropertyBottomTexture,
                     public IGDEPropertySkymat,
                     public IGDEPropertyInfo,
                     public IGDEPropertySceneShowName,
                     public IGDEPropertyLightColor,
                     public IGDEPropertySkyColor,
                     public IGDEPropertyUnLockItem {
 public:
  static const char* StaticClassName() { return "GDESceneData"; }
  static std::string SchemaName() { return "Scene"; }
  GDESceneData() = default;
  explicit GDESceneData(std::string key) : DataRecord(std::move(key)) {}

  bool isunlcok() const override { return isunlcok_; }
  void isunlcok(bool value) override;
  int itemSkin() const override { return itemSkin_; }
  void itemSkin(int value) override;
  float light() const override { return light_; }
  void light(float value) override;
  const std::string& sceneName() const override { return sceneName_; }
  void sceneName(const std::string& value) override;
  const std::string& viewImage() const override { return viewImage_; }
  void viewImage(const std::string& value) override;
  const std::string& roadTexture() const override { return roadTexture_; }
  void roadTexture(const std::string& value) override;
  const std::string& cliffTexture() const override { return cliffTexture_; }
  void cliffTexture(const std::string& value) override;
  const std::string& groundTexture() const override { return groundTexture_; }
  void groundTexture(const std::string& value) override;
  const std::string& twoTexture() const override { return twoTexture_; }
  void twoTexture(const std::string& value) override;
  const std::string& bottomTexture() const override { return bottomTexture_; }
  void bottomTexture(const std::string& value) override;
  const std::string& skymat() const override { return skymat_; }
  void skymat(const std::string& value) override;
  const std::string& info() const override { return info_; }
  void info(const std::string& value) override;
  const std::string& sceneShowName() const override { return sceneShowName_; }
  void sceneShowName(const std::string& value) override;
  glm::vec4 lightColor() const override { return lightColor_; }
  void lightColor(const glm::vec4& value) override;
  glm::vec4 skyColor() const override { return skyColor_; }
  void skyColor(const glm::vec4& value) override;
  std::shared_ptr<GDEUnLockItemData> unLockItem() const override { return unLockItem_; }
  void unLockItem(std::shared_ptr<GDEUnLockItemData> value) override;

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  bool isunlcok_ = false;
  int itemSkin_ = 0;
  float light_ = 0.0f;
  std::string sceneName_;
  std::string viewImage_;
  std::string roadTexture_;
  std::string cliffTexture_;
  std::string groundTexture_;
  std::string twoTexture_;
  std::string bottomTexture_;
  std::string skymat_;
  std::string info_;
  std::string sceneShowName_;
  glm::vec4 lightColor_{0.0f, 0.0f, 0.0f, 0.0f};
  glm::vec4 skyColor_{0.0f, 0.0f, 0.0f, 0.0f};
  std::shared_ptr<GDEUnLockItemData> unLockItem_;
};

// Schema "Shop".
class GDEShopData : public DataRecord,
                    public IGDEPropertyIsunlcok,
                    public IGDEPropertyCoin,
                    public IGDEPropertyIcon,
                    public IGDEPropertyInfo,
                    public IGDEPropertyUnLockItem {
 public:
  static const char* StaticClassName() { return "GDEShopData"; }
  static std::string SchemaName() { return "Shop"; }
  GDEShopData() = default;
  explicit GDEShopData(std::string key) : DataRecord(std::move(key)) {}

  bool isunlcok() const override { return isunlcok_; }
  void isunlcok(bool value) override;
  int coin() const override { return coin_; }
  void coin(int value) override;
  const std::string& icon() const override { return icon_; }
  void icon(const std::string& value) override;
  const std::string& info() const override { return info_; }
  void info(const std::string& value) override;
  std::shared_ptr<GDEUnLockItemData> unLockItem() const override { return unLockItem_; }
  void unLockItem(std::shared_ptr<GDEUnLockItemData> value) override;

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  bool isunlcok_ = false;
  int coin_ = 0;
  std::string icon_;
  std::string info_;
  std::shared_ptr<GDEUnLockItemData> unLockItem_;
};

// Schema "Kelvor".
class GDEKelvorData : public DataRecord,
                      public IGDEPropertyIsunlcok,
                      public IGDEPropertyCapacityLevel,
                      public IGDEPropertyMaxCapacityLevel,
                      public IGDEPropertyFullCapacity,
                      public IGDEPropertyAddCapacity,
                      public IGDEPropertyToshow,
                      public IGDEPropertyUnLockItem,
                      public IGDEPropertyNowpaint,
                      public IGDEPropertyTemppaint {
 public:
  static const char* StaticClassName() { return "GDEKelvorData"; }
  static std::string SchemaName() { return "Kelvor"; }
  GDEKelvorData() = default;
  explicit GDEKelvorData(std::string key) : DataRecord(std::move(key)) {}

  bool isunlcok() const override { return isunlcok_; }
  void isunlcok(bool value) override;
  int capacityLevel() const override { return capacityLevel_; }
  void capacityLevel(int value) override;
  int maxCapacityLevel() const override { return maxCapacityLevel_; }
  void maxCapacityLevel(int value) override;
  float fullCapacity() const override { return fullCapacity_; }
  void fullCapacity(float value) override;
  float addCapacity() const override { return addCapacity_; }
  void addCapacity(float value) override;
  const std::string& toshow() const override { return toshow_; }
  void toshow(const std::string& value) override;
  std::shared_ptr<GDEUnLockItemData> unLockItem() const override { return unLockItem_; }
  void unLockItem(std::shared_ptr<GDEUnLockItemData> value) override;
  std::shared_ptr<GDEItemData> nowpaint() const override { return nowpaint_; }
  void nowpaint(std::shared_ptr<GDEItemData> value) override;
  std::shared_ptr<GDEItemData> temppaint() const override { return temppaint_; }
  void temppaint(std::shared_ptr<GDEItemData> value) override;
  const std::vector<std::shared_ptr<GDEItemData>>& paint_list() const { return paint_list_; }
  // Lists come from the asset and are never saved.
  void paint_list(std::vector<std::shared_ptr<GDEItemData>> value) { paint_list_ = std::move(value); }

  void LoadFromDict(const std::string& key, const engine::Json* table) override;
  void LoadFromSavedData(const std::string& key) override;

 private:
  bool isunlcok_ = false;
  int capacityLevel_ = 0;
  int maxCapacityLevel_ = 0;
  float fullCapacity_ = 0.0f;
  float addCapacity_ = 0.0f;
  std::string toshow_;
  std::shared_ptr<GDEUnLockItemData> unLockItem_;
  std::shared_ptr<GDEItemData> nowpaint_;
  std::shared_ptr<GDEItemData> temppaint_;
  std::vector<std::shared_ptr<GDEItemData>> paint_list_;
};
