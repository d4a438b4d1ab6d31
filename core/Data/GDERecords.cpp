#include "core/Data/GDERecords.h"

// ---------------------------------------------------------------- GDEUserDataData

void GDEUserDataData::money(int value) { SetValue("money", money_, value); }
void GDEUserDataData::nowlevel(int value) { SetValue("nowlevel", nowlevel_, value); }
void GDEUserDataData::unlockStarsNumber(int value) { SetValue("unlockStarsNumber", unlockStarsNumber_, value); }
void GDEUserDataData::gamePP(int value) { SetValue("gamePP", gamePP_, value); }
void GDEUserDataData::maxPP(int value) { SetValue("maxPP", maxPP_, value); }
void GDEUserDataData::forbiddenSkipLevelCount(int value) {
  SetValue("forbiddenSkipLevelCount", forbiddenSkipLevelCount_, value);
}
void GDEUserDataData::ppAddTime(float value) { SetValue("ppAddTime", ppAddTime_, value); }
void GDEUserDataData::gameOil(float value) { SetValue("gameOil", gameOil_, value); }
void GDEUserDataData::MaxOil(float value) { SetValue("MaxOil", MaxOil_, value); }
void GDEUserDataData::oilAddTime(float value) { SetValue("oilAddTime", oilAddTime_, value); }
void GDEUserDataData::oilUseEmptyTime(float value) { SetValue("oilUseEmptyTime", oilUseEmptyTime_, value); }
void GDEUserDataData::kelvorMaxCapacity(float value) { SetValue("kelvorMaxCapacity", kelvorMaxCapacity_, value); }
void GDEUserDataData::nowcar(const std::string& value) { SetValue("nowcar", nowcar_, value, TextCheck::CarKey); }
void GDEUserDataData::nowloader(const std::string& value) {
  SetValue("nowloader", nowloader_, value, TextCheck::CarKey);
}
void GDEUserDataData::nowscene(const std::string& value) { SetValue("nowscene", nowscene_, value); }

void GDEUserDataData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    TakeValue(table, "money", money_);
    TakeValue(table, "nowlevel", nowlevel_);
    TakeValue(table, "unlockStarsNumber", unlockStarsNumber_);
    TakeValue(table, "gamePP", gamePP_);
    TakeValue(table, "maxPP", maxPP_);
    TakeValue(table, "forbiddenSkipLevelCount", forbiddenSkipLevelCount_);
    TakeValue(table, "ppAddTime", ppAddTime_);
    TakeValue(table, "gameOil", gameOil_);
    TakeValue(table, "MaxOil", MaxOil_);
    TakeValue(table, "oilAddTime", oilAddTime_);
    TakeValue(table, "oilUseEmptyTime", oilUseEmptyTime_);
    TakeValue(table, "kelvorMaxCapacity", kelvorMaxCapacity_);
    TakeValue(table, "nowcar", nowcar_);
    TakeValue(table, "nowloader", nowloader_);
    TakeValue(table, "nowscene", nowscene_);
  }
  LoadFromSavedData(key);
}

void GDEUserDataData::LoadFromSavedData(const std::string& key) {
  Key(key);
  ReadSaved("money", money_);
  ReadSaved("nowlevel", nowlevel_);
  ReadSaved("unlockStarsNumber", unlockStarsNumber_);
  ReadSaved("gamePP", gamePP_);
  ReadSaved("maxPP", maxPP_);
  ReadSaved("forbiddenSkipLevelCount", forbiddenSkipLevelCount_);
  ReadSaved("ppAddTime", ppAddTime_);
  ReadSaved("gameOil", gameOil_);
  ReadSaved("MaxOil", MaxOil_);
  ReadSaved("oilAddTime", oilAddTime_);
  ReadSaved("oilUseEmptyTime", oilUseEmptyTime_);
  ReadSaved("kelvorMaxCapacity", kelvorMaxCapacity_);
  ReadSaved("nowcar", nowcar_, TextCheck::CarKey);
  ReadSaved("nowloader", nowloader_, TextCheck::CarKey);
  ReadSaved("nowscene", nowscene_);
}

// ---------------------------------------------------------------- GDELevelData

void GDELevelData::isunlcok(bool value) { SetValue("isunlcok", isunlcok_, value); }
void GDELevelData::hp(int value) { SetValue("hp", hp_, value); }
void GDELevelData::nowStars(int value) { SetValue("nowStars", nowStars_, value); }
void GDELevelData::money(int value) { SetValue("money", money_, value); }
void GDELevelData::freeModeRewarRatio(int value) { SetValue("freeModeRewarRatio", freeModeRewarRatio_, value); }
void GDELevelData::Time(float value) { SetValue("Time", Time_, value); }
void GDELevelData::g3st(float value) { SetValue("g3st", g3st_, value); }
void GDELevelData::g2st(float value) { SetValue("g2st", g2st_, value); }
void GDELevelData::g1st(float value) { SetValue("g1st", g1st_, value); }
void GDELevelData::best(float value) { SetValue("best", best_, value); }
void GDELevelData::bounsRatio(float value) { SetValue("bounsRatio", bounsRatio_, value); }
void GDELevelData::belongscene(const std::string& value) { SetValue("belongscene", belongscene_, value); }

void GDELevelData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    TakeValue(table, "isunlcok", isunlcok_);
    TakeValue(table, "hp", hp_);
    TakeValue(table, "nowStars", nowStars_);
    TakeValue(table, "money", money_);
    TakeValue(table, "freeModeRewarRatio", freeModeRewarRatio_);
    TakeValue(table, "Time", Time_);
    TakeValue(table, "g3st", g3st_);
    TakeValue(table, "g2st", g2st_);
    TakeValue(table, "g1st", g1st_);
    TakeValue(table, "best", best_);
    TakeValue(table, "bounsRatio", bounsRatio_);
    TakeValue(table, "belongscene", belongscene_);
  }
  LoadFromSavedData(key);
}

void GDELevelData::LoadFromSavedData(const std::string& key) {
  Key(key);
  ReadSaved("isunlcok", isunlcok_);
  ReadSaved("hp", hp_);
  ReadSaved("nowStars", nowStars_);
  ReadSaved("money", money_);
  ReadSaved("freeModeRewarRatio", freeModeRewarRatio_);
  ReadSaved("Time", Time_);
  ReadSaved("g3st", g3st_);
  ReadSaved("g2st", g2st_);
  ReadSaved("g1st", g1st_);
  ReadSaved("best", best_);
  ReadSaved("bounsRatio", bounsRatio_);
  ReadSaved("belongscene", belongscene_);
}

// ---------------------------------------------------------------- GDECarData

void GDECarData::isunlcok(bool value) { SetValue("isunlcok", isunlcok_, value); }
void GDECarData::upDateMoney(int value) { SetValue("upDateMoney", upDateMoney_, value); }
void GDECarData::nowLevel(int value) { SetValue("nowLevel", nowLevel_, value); }
void GDECarData::maxLevel(int value) { SetValue("maxLevel", maxLevel_, value); }
void GDECarData::speed(float value) { SetValue("speed", speed_, value); }
void GDECarData::handle(float value) { SetValue("handle", handle_, value); }
void GDECarData::tankStart(float value) { SetValue("tankStart", tankStart_, value); }
void GDECarData::addspeed(float value) { SetValue("addspeed", addspeed_, value); }
void GDECarData::addhandle(float value) { SetValue("addhandle", addhandle_, value); }
void GDECarData::addTank(float value) { SetValue("addTank", addTank_, value); }
void GDECarData::toshow(const std::string& value) { SetValue("toshow", toshow_, value, TextCheck::AssetPath); }
void GDECarData::unLockItem(std::shared_ptr<GDEUnLockItemData> value) {
  SetValue("unLockItem", unLockItem_, std::move(value));
}
void GDECarData::nowpaint(std::shared_ptr<GDEItemData> value) { SetValue("nowpaint", nowpaint_, std::move(value)); }
void GDECarData::temppaint(std::shared_ptr<GDEItemData> value) { SetValue("temppaint", temppaint_, std::move(value)); }
void GDECarData::nowwheel(std::shared_ptr<GDEItemData> value) { SetValue("nowwheel", nowwheel_, std::move(value)); }
void GDECarData::tempwheel(std::shared_ptr<GDEItemData> value) { SetValue("tempwheel", tempwheel_, std::move(value)); }
void GDECarData::tempimage(std::shared_ptr<GDEItemData> value) { SetValue("tempimage", tempimage_, std::move(value)); }
void GDECarData::nowimage(std::shared_ptr<GDEItemData> value) { SetValue("nowimage", nowimage_, std::move(value)); }

void GDECarData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    TakeValue(table, "isunlcok", isunlcok_);
    TakeValue(table, "upDateMoney", upDateMoney_);
    TakeValue(table, "nowLevel", nowLevel_);
    TakeValue(table, "maxLevel", maxLevel_);
    TakeValue(table, "speed", speed_);
    TakeValue(table, "handle", handle_);
    TakeValue(table, "tankStart", tankStart_);
    TakeValue(table, "addspeed", addspeed_);
    TakeValue(table, "addhandle", addhandle_);
    TakeValue(table, "addTank", addTank_);
    TakeValue(table, "toshow", toshow_);
    TakeValue(table, "unLockItem", unLockItem_);
    TakeValue(table, "nowpaint", nowpaint_);
    TakeValue(table, "temppaint", temppaint_);
    TakeValue(table, "nowwheel", nowwheel_);
    TakeValue(table, "tempwheel", tempwheel_);
    TakeValue(table, "tempimage", tempimage_);
    TakeValue(table, "nowimage", nowimage_);
    TakeValue(table, "paint_list", paint_list_);
    TakeValue(table, "wheel_list", wheel_list_);
    TakeValue(table, "image_list", image_list_);
  }
  LoadFromSavedData(key);
}

void GDECarData::LoadFromSavedData(const std::string& key) {
  Key(key);
  ReadSaved("isunlcok", isunlcok_);
  ReadSaved("upDateMoney", upDateMoney_);
  ReadSaved("nowLevel", nowLevel_);
  ReadSaved("maxLevel", maxLevel_);
  ReadSaved("speed", speed_);
  ReadSaved("handle", handle_);
  ReadSaved("tankStart", tankStart_);
  ReadSaved("addspeed", addspeed_);
  ReadSaved("addhandle", addhandle_);
  ReadSaved("addTank", addTank_);
  ReadSaved("toshow", toshow_, TextCheck::AssetPath);
  ReadSaved("unLockItem", unLockItem_);
  ReadSaved("nowpaint", nowpaint_);
  ReadSaved("temppaint", temppaint_);
  ReadSaved("nowwheel", nowwheel_);
  ReadSaved("tempwheel", tempwheel_);
  ReadSaved("tempimage", tempimage_);
  ReadSaved("nowimage", nowimage_);
}

// ---------------------------------------------------------------- GDEItemData

void GDEItemData::isunlcok(bool value) { SetValue("isunlcok", isunlcok_, value); }
void GDEItemData::resouce(const std::string& value) { SetValue("resouce", resouce_, value, TextCheck::AssetPath); }
void GDEItemData::icon(const std::string& value) { SetValue("icon", icon_, value, TextCheck::AssetPath); }
void GDEItemData::paintcolor(const glm::vec4& value) { SetValue("paintcolor", paintcolor_, value); }
void GDEItemData::unLockItem(std::shared_ptr<GDEUnLockItemData> value) {
  SetValue("unLockItem", unLockItem_, std::move(value));
}

void GDEItemData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    TakeValue(table, "isunlcok", isunlcok_);
    TakeValue(table, "resouce", resouce_);
    TakeValue(table, "icon", icon_);
    TakeValue(table, "paintcolor", paintcolor_);
    TakeValue(table, "unLockItem", unLockItem_);
  }
  LoadFromSavedData(key);
}

void GDEItemData::LoadFromSavedData(const std::string& key) {
  Key(key);
  ReadSaved("isunlcok", isunlcok_);
  ReadSaved("resouce", resouce_, TextCheck::AssetPath);
  ReadSaved("icon", icon_, TextCheck::AssetPath);
  ReadSaved("paintcolor", paintcolor_);
  ReadSaved("unLockItem", unLockItem_);
}

// ---------------------------------------------------------------- GDEUnLockItemData

void GDEUnLockItemData::goodcount(int value) { SetValue("goodcount", goodcount_, value); }
void GDEUnLockItemData::coin(int value) { SetValue("coin", coin_, value); }
void GDEUnLockItemData::firstPurchaseUnlock(const std::string& value) {
  SetValue("firstPurchaseUnlock", firstPurchaseUnlock_, value, TextCheck::UnlockItemKey);
}
void GDEUnLockItemData::icon(const std::string& value) { SetValue("icon", icon_, value, TextCheck::AssetPath); }
void GDEUnLockItemData::info(const std::string& value) { SetValue("info", info_, value); }
void GDEUnLockItemData::unlockType(std::shared_ptr<GDEUnlockTypeData> value) {
  SetValue("unlockType", unlockType_, std::move(value));
}
void GDEUnLockItemData::itemType(std::shared_ptr<GDEItemTypeData> value) {
  SetValue("itemType", itemType_, std::move(value));
}

void GDEUnLockItemData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    TakeValue(table, "goodcount", goodcount_);
    TakeValue(table, "coin", coin_);
    TakeValue(table, "firstPurchaseUnlock", firstPurchaseUnlock_);
    TakeValue(table, "icon", icon_);
    TakeValue(table, "info", info_);
    TakeValue(table, "unlockType", unlockType_);
    TakeValue(table, "itemType", itemType_);
  }
  LoadFromSavedData(key);
}

void GDEUnLockItemData::LoadFromSavedData(const std::string& key) {
  Key(key);
  ReadSaved("goodcount", goodcount_);
  ReadSaved("coin", coin_);
  ReadSaved("firstPurchaseUnlock", firstPurchaseUnlock_, TextCheck::UnlockItemKey);
  ReadSaved("icon", icon_, TextCheck::AssetPath);
  ReadSaved("info", info_);
  ReadSaved("unlockType", unlockType_);
  ReadSaved("itemType", itemType_);
}

// ---------------------------------------------------------------- GDEItemTypeData

void GDEItemTypeData::TypeName(const std::string& value) { SetValue("TypeName", TypeName_, value); }

void GDEItemTypeData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    TakeValue(table, "TypeName", TypeName_);
  }
  LoadFromSavedData(key);
}

void GDEItemTypeData::LoadFromSavedData(const std::string& key) {
  Key(key);
  ReadSaved("TypeName", TypeName_);
}

// ---------------------------------------------------------------- GDEUnlockTypeData

void GDEUnlockTypeData::TypeName(const std::string& value) { SetValue("TypeName", TypeName_, value); }

void GDEUnlockTypeData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    TakeValue(table, "TypeName", TypeName_);
  }
  LoadFromSavedData(key);
}

void GDEUnlockTypeData::LoadFromSavedData(const std::string& key) {
  Key(key);
  ReadSaved("TypeName", TypeName_);
}

// ---------------------------------------------------------------- GDELotteryData

void GDELotteryData::repeatability(int value) { SetValue("repeatability", repeatability_, value); }
void GDELotteryData::probability(float value) { SetValue("probability", probability_, value); }
void GDELotteryData::info(const std::string& value) { SetValue("info", info_, value); }
void GDELotteryData::backupUnlockItemKey(const std::string& value) {
  SetValue("backupUnlockItemKey", backupUnlockItemKey_, value, TextCheck::UnlockItemKey);
}
void GDELotteryData::unLockItem(std::shared_ptr<GDEUnLockItemData> value) {
  SetValue("unLockItem", unLockItem_, std::move(value));
}

void GDELotteryData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    TakeValue(table, "repeatability", repeatability_);
    TakeValue(table, "probability", probability_);
    TakeValue(table, "info", info_);
    TakeValue(table, "backupUnlockItemKey", backupUnlockItemKey_);
    TakeValue(table, "unLockItem", unLockItem_);
  }
  LoadFromSavedData(key);
}

void GDELotteryData::LoadFromSavedData(const std::string& key) {
  Key(key);
  ReadSaved("repeatability", repeatability_);
  ReadSaved("probability", probability_);
  ReadSaved("info", info_);
  ReadSaved("backupUnlockItemKey", backupUnlockItemKey_, TextCheck::UnlockItemKey);
  ReadSaved("unLockItem", unLockItem_);
}

// ---------------------------------------------------------------- GDESceneData

void GDESceneData::isunlcok(bool value) { SetValue("isunlcok", isunlcok_, value); }
void GDESceneData::itemSkin(int value) { SetValue("itemSkin", itemSkin_, value); }
void GDESceneData::light(float value) { SetValue("light", light_, value); }
void GDESceneData::sceneName(const std::string& value) {
  SetValue("sceneName", sceneName_, value, TextCheck::AssetPath);
}
void GDESceneData::viewImage(const std::string& value) {
  SetValue("viewImage", viewImage_, value, TextCheck::AssetPath);
}
void GDESceneData::roadTexture(const std::string& value) {
  SetValue("roadTexture", roadTexture_, value, TextCheck::AssetPath);
}
void GDESceneData::cliffTexture(const std::string& value) {
  SetValue("cliffTexture", cliffTexture_, value, TextCheck::AssetPath);
}
void GDESceneData::groundTexture(const std::string& value) {
  SetValue("groundTexture", groundTexture_, value, TextCheck::AssetPath);
}
void GDESceneData::twoTexture(const std::string& value) {
  SetValue("twoTexture", twoTexture_, value, TextCheck::AssetPath);
}
void GDESceneData::bottomTexture(const std::string& value) {
  SetValue("bottomTexture", bottomTexture_, value, TextCheck::AssetPath);
}
void GDESceneData::skymat(const std::string& value) { SetValue("skymat", skymat_, value, TextCheck::AssetPath); }
void GDESceneData::info(const std::string& value) { SetValue("info", info_, value); }
void GDESceneData::sceneShowName(const std::string& value) { SetValue("sceneShowName", sceneShowName_, value); }
void GDESceneData::lightColor(const glm::vec4& value) { SetValue("lightColor", lightColor_, value); }
void GDESceneData::skyColor(const glm::vec4& value) { SetValue("skyColor", skyColor_, value); }
void GDESceneData::unLockItem(std::shared_ptr<GDEUnLockItemData> value) {
  SetValue("unLockItem", unLockItem_, std::move(value));
}

void GDESceneData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    TakeValue(table, "isunlcok", isunlcok_);
    TakeValue(table, "itemSkin", itemSkin_);
    TakeValue(table, "light", light_);
    TakeValue(table, "sceneName", sceneName_);
    TakeValue(table, "viewImage", viewImage_);
    TakeValue(table, "roadTexture", roadTexture_);
    TakeValue(table, "cliffTexture", cliffTexture_);
    TakeValue(table, "groundTexture", groundTexture_);
    TakeValue(table, "twoTexture", twoTexture_);
    TakeValue(table, "bottomTexture", bottomTexture_);
    TakeValue(table, "skymat", skymat_);
    TakeValue(table, "info", info_);
    TakeValue(table, "sceneShowName", sceneShowName_);
    TakeValue(table, "lightColor", lightColor_);
    TakeValue(table, "skyColor", skyColor_);
    TakeValue(table, "unLockItem", unLockItem_);
  }
  LoadFromSavedData(key);
}

void GDESceneData::LoadFromSavedData(const std::string& key) {
  Key(key);
  ReadSaved("isunlcok", isunlcok_);
  ReadSaved("itemSkin", itemSkin_);
  ReadSaved("light", light_);
  ReadSaved("sceneName", sceneName_, TextCheck::AssetPath);
  ReadSaved("viewImage", viewImage_, TextCheck::AssetPath);
  ReadSaved("roadTexture", roadTexture_, TextCheck::AssetPath);
  ReadSaved("cliffTexture", cliffTexture_, TextCheck::AssetPath);
  ReadSaved("groundTexture", groundTexture_, TextCheck::AssetPath);
  ReadSaved("twoTexture", twoTexture_, TextCheck::AssetPath);
  ReadSaved("bottomTexture", bottomTexture_, TextCheck::AssetPath);
  ReadSaved("skymat", skymat_, TextCheck::AssetPath);
  ReadSaved("info", info_);
  ReadSaved("sceneShowName", sceneShowName_);
  ReadSaved("lightColor", lightColor_);
  ReadSaved("skyColor", skyColor_);
  ReadSaved("unLockItem", unLockItem_);
}

// ---------------------------------------------------------------- GDEShopData

void GDEShopData::isunlcok(bool value) { SetValue("isunlcok", isunlcok_, value); }
void GDEShopData::coin(int value) { SetValue("coin", coin_, value); }
void GDEShopData::icon(const std::string& value) { SetValue("icon", icon_, value, TextCheck::AssetPath); }
void GDEShopData::info(const std::string& value) { SetValue("info", info_, value); }
void GDEShopData::unLockItem(std::shared_ptr<GDEUnLockItemData> value) {
  SetValue("unLockItem", unLockItem_, std::move(value));
}

void GDEShopData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    TakeValue(table, "isunlcok", isunlcok_);
    TakeValue(table, "coin", coin_);
    TakeValue(table, "icon", icon_);
    TakeValue(table, "info", info_);
    TakeValue(table, "unLockItem", unLockItem_);
  }
  LoadFromSavedData(key);
}

void GDEShopData::LoadFromSavedData(const std::string& key) {
  Key(key);
  ReadSaved("isunlcok", isunlcok_);
  ReadSaved("coin", coin_);
  ReadSaved("icon", icon_, TextCheck::AssetPath);
  ReadSaved("info", info_);
  ReadSaved("unLockItem", unLockItem_);
}

// ---------------------------------------------------------------- GDEKelvorData

void GDEKelvorData::isunlcok(bool value) { SetValue("isunlcok", isunlcok_, value); }
void GDEKelvorData::capacityLevel(int value) { SetValue("capacityLevel", capacityLevel_, value); }
void GDEKelvorData::maxCapacityLevel(int value) { SetValue("maxCapacityLevel", maxCapacityLevel_, value); }
void GDEKelvorData::fullCapacity(float value) { SetValue("fullCapacity", fullCapacity_, value); }
void GDEKelvorData::addCapacity(float value) { SetValue("addCapacity", addCapacity_, value); }
void GDEKelvorData::toshow(const std::string& value) { SetValue("toshow", toshow_, value, TextCheck::AssetPath); }
void GDEKelvorData::unLockItem(std::shared_ptr<GDEUnLockItemData> value) {
  SetValue("unLockItem", unLockItem_, std::move(value));
}
void GDEKelvorData::nowpaint(std::shared_ptr<GDEItemData> value) { SetValue("nowpaint", nowpaint_, std::move(value)); }
void GDEKelvorData::temppaint(std::shared_ptr<GDEItemData> value) {
  SetValue("temppaint", temppaint_, std::move(value));
}

void GDEKelvorData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    TakeValue(table, "isunlcok", isunlcok_);
    TakeValue(table, "capacityLevel", capacityLevel_);
    TakeValue(table, "maxCapacityLevel", maxCapacityLevel_);
    TakeValue(table, "fullCapacity", fullCapacity_);
    TakeValue(table, "addCapacity", addCapacity_);
    TakeValue(table, "toshow", toshow_);
    TakeValue(table, "unLockItem", unLockItem_);
    TakeValue(table, "nowpaint", nowpaint_);
    TakeValue(table, "temppaint", temppaint_);
    TakeValue(table, "paint_list", paint_list_);
  }
  LoadFromSavedData(key);
}

void GDEKelvorData::LoadFromSavedData(const std::string& key) {
  Key(key);
  ReadSaved("isunlcok", isunlcok_);
  ReadSaved("capacityLevel", capacityLevel_);
  ReadSaved("maxCapacityLevel", maxCapacityLevel_);
  ReadSaved("fullCapacity", fullCapacity_);
  ReadSaved("addCapacity", addCapacity_);
  ReadSaved("toshow", toshow_, TextCheck::AssetPath);
  ReadSaved("unLockItem", unLockItem_);
  ReadSaved("nowpaint", nowpaint_);
  ReadSaved("temppaint", temppaint_);
}
