#pragma once
// One interface per field name of the game-data records: every record class
// that has the field implements it, so generic views read and write the
// unlocked flag, the unlock record, the icon or the info text of any record.
#include <glm/vec4.hpp>
#include <memory>
#include <string>

class GDEItemData;
class GDEUnLockItemData;
class GDEUnlockTypeData;
class GDEItemTypeData;

class IGDEPropertyAddCapacity {
 public:
  virtual ~IGDEPropertyAddCapacity() = default;
  virtual float addCapacity() const = 0;
  virtual void addCapacity(float value) = 0;
};

class IGDEPropertyAddTank {
 public:
  virtual ~IGDEPropertyAddTank() = default;
  virtual float addTank() const = 0;
  virtual void addTank(float value) = 0;
};

class IGDEPropertyAddhandle {
 public:
  virtual ~IGDEPropertyAddhandle() = default;
  virtual float addhandle() const = 0;
  virtual void addhandle(float value) = 0;
};

class IGDEPropertyAddspeed {
 public:
  virtual ~IGDEPropertyAddspeed() = default;
  virtual float addspeed() const = 0;
  virtual void addspeed(float value) = 0;
};

class IGDEPropertyBackupUnlockItemKey {
 public:
  virtual ~IGDEPropertyBackupUnlockItemKey() = default;
  virtual const std::string& backupUnlockItemKey() const = 0;
  virtual void backupUnlockItemKey(const std::string& value) = 0;
};

class IGDEPropertyBelongscene {
 public:
  virtual ~IGDEPropertyBelongscene() = default;
  virtual const std::string& belongscene() const = 0;
  virtual void belongscene(const std::string& value) = 0;
};

class IGDEPropertyBest {
 public:
  virtual ~IGDEPropertyBest() = default;
  virtual float best() const = 0;
  virtual void best(float value) = 0;
};

class IGDEPropertyBottomTexture {
 public:
  virtual ~IGDEPropertyBottomTexture() = default;
  virtual const std::string& bottomTexture() const = 0;
  virtual void bottomTexture(const std::string& value) = 0;
};

class IGDEPropertyBounsRatio {
 public:
  virtual ~IGDEPropertyBounsRatio() = default;
  virtual float bounsRatio() const = 0;
  virtual void bounsRatio(float value) = 0;
};

class IGDEPropertyCapacityLevel {
 public:
  virtual ~IGDEPropertyCapacityLevel() = default;
  virtual int capacityLevel() const = 0;
  virtual void capacityLevel(int value) = 0;
};

class IGDEPropertyCliffTexture {
 public:
  virtual ~IGDEPropertyCliffTexture() = default;
  virtual const std::string& cliffTexture() const = 0;
  virtual void cliffTexture(const std::string& value) = 0;
};

class IGDEPropertyCoin {
 public:
  virtual ~IGDEPropertyCoin() = default;
  virtual int coin() const = 0;
  virtual void coin(int value) = 0;
};

class IGDEPropertyFirstPurchaseUnlock {
 public:
  virtual ~IGDEPropertyFirstPurchaseUnlock() = default;
  virtual const std::string& firstPurchaseUnlock() const = 0;
  virtual void firstPurchaseUnlock(const std::string& value) = 0;
};

class IGDEPropertyForbiddenSkipLevelCount {
 public:
  virtual ~IGDEPropertyForbiddenSkipLevelCount() = default;
  virtual int forbiddenSkipLevelCount() const = 0;
  virtual void forbiddenSkipLevelCount(int value) = 0;
};

class IGDEPropertyFreeModeRewarRatio {
 public:
  virtual ~IGDEPropertyFreeModeRewarRatio() = default;
  virtual int freeModeRewarRatio() const = 0;
  virtual void freeModeRewarRatio(int value) = 0;
};

class IGDEPropertyFullCapacity {
 public:
  virtual ~IGDEPropertyFullCapacity() = default;
  virtual float fullCapacity() const = 0;
  virtual void fullCapacity(float value) = 0;
};

class IGDEPropertyG1st {
 public:
  virtual ~IGDEPropertyG1st() = default;
  virtual float g1st() const = 0;
  virtual void g1st(float value) = 0;
};

class IGDEPropertyG2st {
 public:
  virtual ~IGDEPropertyG2st() = default;
  virtual float g2st() const = 0;
  virtual void g2st(float value) = 0;
};

class IGDEPropertyG3st {
 public:
  virtual ~IGDEPropertyG3st() = default;
  virtual float g3st() const = 0;
  virtual void g3st(float value) = 0;
};

class IGDEPropertyGameOil {
 public:
  virtual ~IGDEPropertyGameOil() = default;
  virtual float gameOil() const = 0;
  virtual void gameOil(float value) = 0;
};

class IGDEPropertyGamePP {
 public:
  virtual ~IGDEPropertyGamePP() = default;
  virtual int gamePP() const = 0;
  virtual void gamePP(int value) = 0;
};

class IGDEPropertyGoodcount {
 public:
  virtual ~IGDEPropertyGoodcount() = default;
  virtual int goodcount() const = 0;
  virtual void goodcount(int value) = 0;
};

class IGDEPropertyGroundTexture {
 public:
  virtual ~IGDEPropertyGroundTexture() = default;
  virtual const std::string& groundTexture() const = 0;
  virtual void groundTexture(const std::string& value) = 0;
};

class IGDEPropertyHandle {
 public:
  virtual ~IGDEPropertyHandle() = default;
  virtual float handle() const = 0;
  virtual void handle(float value) = 0;
};

class IGDEPropertyHp {
 public:
  virtual ~IGDEPropertyHp() = default;
  virtual int hp() const = 0;
  virtual void hp(int value) = 0;
};

class IGDEPropertyIcon {
 public:
  virtual ~IGDEPropertyIcon() = default;
  virtual const std::string& icon() const = 0;
  virtual void icon(const std::string& value) = 0;
};

class IGDEPropertyInfo {
 public:
  virtual ~IGDEPropertyInfo() = default;
  virtual const std::string& info() const = 0;
  virtual void info(const std::string& value) = 0;
};

class IGDEPropertyIsunlcok {
 public:
  virtual ~IGDEPropertyIsunlcok() = default;
  virtual bool isunlcok() const = 0;
  virtual void isunlcok(bool value) = 0;
};

class IGDEPropertyItemSkin {
 public:
  virtual ~IGDEPropertyItemSkin() = default;
  virtual int itemSkin() const = 0;
  virtual void itemSkin(int value) = 0;
};

class IGDEPropertyItemType {
 public:
  virtual ~IGDEPropertyItemType() = default;
  virtual std::shared_ptr<GDEItemTypeData> itemType() const = 0;
  virtual void itemType(std::shared_ptr<GDEItemTypeData> value) = 0;
};

class IGDEPropertyKelvorMaxCapacity {
 public:
  virtual ~IGDEPropertyKelvorMaxCapacity() = default;
  virtual float kelvorMaxCapacity() const = 0;
  virtual void kelvorMaxCapacity(float value) = 0;
};

class IGDEPropertyLight {
 public:
  virtual ~IGDEPropertyLight() = default;
  virtual float light() const = 0;
  virtual void light(float value) = 0;
};

class IGDEPropertyLightColor {
 public:
  virtual ~IGDEPropertyLightColor() = default;
  virtual glm::vec4 lightColor() const = 0;
  virtual void lightColor(const glm::vec4& value) = 0;
};

class IGDEPropertyMaxCapacityLevel {
 public:
  virtual ~IGDEPropertyMaxCapacityLevel() = default;
  virtual int maxCapacityLevel() const = 0;
  virtual void maxCapacityLevel(int value) = 0;
};

class IGDEPropertyMaxLevel {
 public:
  virtual ~IGDEPropertyMaxLevel() = default;
  virtual int maxLevel() const = 0;
  virtual void maxLevel(int value) = 0;
};

class IGDEPropertyMaxOil {
 public:
  virtual ~IGDEPropertyMaxOil() = default;
  virtual float MaxOil() const = 0;
  virtual void MaxOil(float value) = 0;
};

class IGDEPropertyMaxPP {
 public:
  virtual ~IGDEPropertyMaxPP() = default;
  virtual int maxPP() const = 0;
  virtual void maxPP(int value) = 0;
};

class IGDEPropertyMoney {
 public:
  virtual ~IGDEPropertyMoney() = default;
  virtual int money() const = 0;
  virtual void money(int value) = 0;
};

class IGDEPropertyNowLevel {
 public:
  virtual ~IGDEPropertyNowLevel() = default;
  virtual int nowLevel() const = 0;
  virtual void nowLevel(int value) = 0;
};

class IGDEPropertyNowStars {
 public:
  virtual ~IGDEPropertyNowStars() = default;
  virtual int nowStars() const = 0;
  virtual void nowStars(int value) = 0;
};

class IGDEPropertyNowcar {
 public:
  virtual ~IGDEPropertyNowcar() = default;
  virtual const std::string& nowcar() const = 0;
  virtual void nowcar(const std::string& value) = 0;
};

class IGDEPropertyNowimage {
 public:
  virtual ~IGDEPropertyNowimage() = default;
  virtual std::shared_ptr<GDEItemData> nowimage() const = 0;
  virtual void nowimage(std::shared_ptr<GDEItemData> value) = 0;
};

class IGDEPropertyNowlevel {
 public:
  virtual ~IGDEPropertyNowlevel() = default;
  virtual int nowlevel() const = 0;
  virtual void nowlevel(int value) = 0;
};

class IGDEPropertyNowloader {
 public:
  virtual ~IGDEPropertyNowloader() = default;
  virtual const std::string& nowloader() const = 0;
  virtual void nowloader(const std::string& value) = 0;
};

class IGDEPropertyNowpaint {
 public:
  virtual ~IGDEPropertyNowpaint() = default;
  virtual std::shared_ptr<GDEItemData> nowpaint() const = 0;
  virtual void nowpaint(std::shared_ptr<GDEItemData> value) = 0;
};

class IGDEPropertyNowscene {
 public:
  virtual ~IGDEPropertyNowscene() = default;
  virtual const std::string& nowscene() const = 0;
  virtual void nowscene(const std::string& value) = 0;
};

class IGDEPropertyNowwheel {
 public:
  virtual ~IGDEPropertyNowwheel() = default;
  virtual std::shared_ptr<GDEItemData> nowwheel() const = 0;
  virtual void nowwheel(std::shared_ptr<GDEItemData> value) = 0;
};

class IGDEPropertyOilAddTime {
 public:
  virtual ~IGDEPropertyOilAddTime() = default;
  virtual float oilAddTime() const = 0;
  virtual void oilAddTime(float value) = 0;
};

class IGDEPropertyOilUseEmptyTime {
 public:
  virtual ~IGDEPropertyOilUseEmptyTime() = default;
  virtual float oilUseEmptyTime() const = 0;
  virtual void oilUseEmptyTime(float value) = 0;
};

class IGDEPropertyPaintcolor {
 public:
  virtual ~IGDEPropertyPaintcolor() = default;
  virtual glm::vec4 paintcolor() const = 0;
  virtual void paintcolor(const glm::vec4& value) = 0;
};

class IGDEPropertyPpAddTime {
 public:
  virtual ~IGDEPropertyPpAddTime() = default;
  virtual float ppAddTime() const = 0;
  virtual void ppAddTime(float value) = 0;
};

class IGDEPropertyProbability {
 public:
  virtual ~IGDEPropertyProbability() = default;
  virtual float probability() const = 0;
  virtual void probability(float value) = 0;
};

class IGDEPropertyRepeatability {
 public:
  virtual ~IGDEPropertyRepeatability() = default;
  virtual int repeatability() const = 0;
  virtual void repeatability(int value) = 0;
};

class IGDEPropertyResouce {
 public:
  virtual ~IGDEPropertyResouce() = default;
  virtual const std::string& resouce() const = 0;
  virtual void resouce(const std::string& value) = 0;
};

class IGDEPropertyRoadTexture {
 public:
  virtual ~IGDEPropertyRoadTexture() = default;
  virtual const std::string& roadTexture() const = 0;
  virtual void roadTexture(const std::string& value) = 0;
};

class IGDEPropertySceneName {
 public:
  virtual ~IGDEPropertySceneName() = default;
  virtual const std::string& sceneName() const = 0;
  virtual void sceneName(const std::string& value) = 0;
};

class IGDEPropertySceneShowName {
 public:
  virtual ~IGDEPropertySceneShowName() = default;
  virtual const std::string& sceneShowName() const = 0;
  virtual void sceneShowName(const std::string& value) = 0;
};

class IGDEPropertySkyColor {
 public:
  virtual ~IGDEPropertySkyColor() = default;
  virtual glm::vec4 skyColor() const = 0;
  virtual void skyColor(const glm::vec4& value) = 0;
};

class IGDEPropertySkymat {
 public:
  virtual ~IGDEPropertySkymat() = default;
  virtual const std::string& skymat() const = 0;
  virtual void skymat(const std::string& value) = 0;
};

class IGDEPropertySpeed {
 public:
  virtual ~IGDEPropertySpeed() = default;
  virtual float speed() const = 0;
  virtual void speed(float value) = 0;
};

class IGDEPropertyTankStart {
 public:
  virtual ~IGDEPropertyTankStart() = default;
  virtual float tankStart() const = 0;
  virtual void tankStart(float value) = 0;
};

class IGDEPropertyTempimage {
 public:
  virtual ~IGDEPropertyTempimage() = default;
  virtual std::shared_ptr<GDEItemData> tempimage() const = 0;
  virtual void tempimage(std::shared_ptr<GDEItemData> value) = 0;
};

class IGDEPropertyTemppaint {
 public:
  virtual ~IGDEPropertyTemppaint() = default;
  virtual std::shared_ptr<GDEItemData> temppaint() const = 0;
  virtual void temppaint(std::shared_ptr<GDEItemData> value) = 0;
};

class IGDEPropertyTempwheel {
 public:
  virtual ~IGDEPropertyTempwheel() = default;
  virtual std::shared_ptr<GDEItemData> tempwheel() const = 0;
  virtual void tempwheel(std::shared_ptr<GDEItemData> value) = 0;
};

class IGDEPropertyTime {
 public:
  virtual ~IGDEPropertyTime() = default;
  virtual float Time() const = 0;
  virtual void Time(float value) = 0;
};

class IGDEPropertyToshow {
 public:
  virtual ~IGDEPropertyToshow() = default;
  virtual const std::string& toshow() const = 0;
  virtual void toshow(const std::string& value) = 0;
};

class IGDEPropertyTwoTexture {
 public:
  virtual ~IGDEPropertyTwoTexture() = default;
  virtual const std::string& twoTexture() const = 0;
  virtual void twoTexture(const std::string& value) = 0;
};

class IGDEPropertyTypeName {
 public:
  virtual ~IGDEPropertyTypeName() = default;
  virtual const std::string& TypeName() const = 0;
  virtual void TypeName(const std::string& value) = 0;
};

class IGDEPropertyUnLockItem {
 public:
  virtual ~IGDEPropertyUnLockItem() = default;
  virtual std::shared_ptr<GDEUnLockItemData> unLockItem() const = 0;
  virtual void unLockItem(std::shared_ptr<GDEUnLockItemData> value) = 0;
};

class IGDEPropertyUnlockStarsNumber {
 public:
  virtual ~IGDEPropertyUnlockStarsNumber() = default;
  virtual int unlockStarsNumber() const = 0;
  virtual void unlockStarsNumber(int value) = 0;
};

class IGDEPropertyUnlockType {
 public:
  virtual ~IGDEPropertyUnlockType() = default;
  virtual std::shared_ptr<GDEUnlockTypeData> unlockType() const = 0;
  virtual void unlockType(std::shared_ptr<GDEUnlockTypeData> value) = 0;
};

class IGDEPropertyUpDateMoney {
 public:
  virtual ~IGDEPropertyUpDateMoney() = default;
  virtual int upDateMoney() const = 0;
  virtual void upDateMoney(int value) = 0;
};

class IGDEPropertyViewImage {
 public:
  virtual ~IGDEPropertyViewImage() = default;
  virtual const std::string& viewImage() const = 0;
  virtual void viewImage(const std::string& value) = 0;
};
