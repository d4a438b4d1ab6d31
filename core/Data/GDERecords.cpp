/*
 * Fills the data records from two sources, a row of the asset's table and the values saved for the
 * same key. Each LoadFromDict takes the asset values first and then calls its own
 * LoadFromSavedData, so saved values are read over the asset's. The bodies expand the field lists
 * of the header, so a field added to a list is loaded here without a further edit.
 */
#include "core/Data/GDERecords.h"

// A null table skips the asset step: the fields keep what they held, and only the saved values are
// read.
void GDEUserDataData::LoadFromDict(const std::string& key, const engine::Json* table) {
  // Must come before any field is read: ReadField gets just a field name and a member, so the key
  // part of the saved name has to come from the record.
  Key(key);
  if (table) {
    // The macro opens its own block with a static index, so each record type builds its name index
    // once, on its first load from a table.
    KELVOR_GDE_TAKE_ALL(KELVOR_GDE_USERDATA_FIELDS, KELVOR_GDE_NO_LISTS)
  }
  LoadFromSavedData(key);
}

void GDEUserDataData::LoadFromSavedData(const std::string& key) {
  Key(key);
  // For money this becomes ReadField<TextCheck::None>("money", money_), which belongs to the saved
  // name "<Key>_money".
  KELVOR_GDE_USERDATA_FIELDS(KELVOR_GDE_READ)
}

void GDELevelData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    KELVOR_GDE_TAKE_ALL(KELVOR_GDE_LEVEL_FIELDS, KELVOR_GDE_NO_LISTS)
  }
  LoadFromSavedData(key);
}

void GDELevelData::LoadFromSavedData(const std::string& key) {
  Key(key);
  KELVOR_GDE_LEVEL_FIELDS(KELVOR_GDE_READ)
}

void GDECarData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    // 18 fields and 3 lists make 21 values; the lists are taken last, after the plain fields.
    KELVOR_GDE_TAKE_ALL(KELVOR_GDE_CAR_FIELDS, KELVOR_GDE_CAR_LISTS)
  }
  LoadFromSavedData(key);
}

void GDECarData::LoadFromSavedData(const std::string& key) {
  Key(key);
  // The paint, wheel and image lists are not touched here, so calling this alone leaves them as
  // they were.
  KELVOR_GDE_CAR_FIELDS(KELVOR_GDE_READ)
}

void GDEItemData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    KELVOR_GDE_TAKE_ALL(KELVOR_GDE_ITEM_FIELDS, KELVOR_GDE_NO_LISTS)
  }
  LoadFromSavedData(key);
}

void GDEItemData::LoadFromSavedData(const std::string& key) {
  Key(key);
  KELVOR_GDE_ITEM_FIELDS(KELVOR_GDE_READ)
}

void GDEUnLockItemData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    KELVOR_GDE_TAKE_ALL(KELVOR_GDE_UNLOCKITEM_FIELDS, KELVOR_GDE_NO_LISTS)
  }
  LoadFromSavedData(key);
}

void GDEUnLockItemData::LoadFromSavedData(const std::string& key) {
  Key(key);
  KELVOR_GDE_UNLOCKITEM_FIELDS(KELVOR_GDE_READ)
}

void GDEItemTypeData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    KELVOR_GDE_TAKE_ALL(KELVOR_GDE_ITEMTYPE_FIELDS, KELVOR_GDE_NO_LISTS)
  }
  LoadFromSavedData(key);
}

void GDEItemTypeData::LoadFromSavedData(const std::string& key) {
  Key(key);
  KELVOR_GDE_ITEMTYPE_FIELDS(KELVOR_GDE_READ)
}

void GDEUnlockTypeData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    KELVOR_GDE_TAKE_ALL(KELVOR_GDE_UNLOCKTYPE_FIELDS, KELVOR_GDE_NO_LISTS)
  }
  LoadFromSavedData(key);
}

void GDEUnlockTypeData::LoadFromSavedData(const std::string& key) {
  Key(key);
  KELVOR_GDE_UNLOCKTYPE_FIELDS(KELVOR_GDE_READ)
}

void GDELotteryData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    KELVOR_GDE_TAKE_ALL(KELVOR_GDE_LOTTERY_FIELDS, KELVOR_GDE_NO_LISTS)
  }
  LoadFromSavedData(key);
}

void GDELotteryData::LoadFromSavedData(const std::string& key) {
  Key(key);
  KELVOR_GDE_LOTTERY_FIELDS(KELVOR_GDE_READ)
}

void GDESceneData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    KELVOR_GDE_TAKE_ALL(KELVOR_GDE_SCENE_FIELDS, KELVOR_GDE_NO_LISTS)
  }
  LoadFromSavedData(key);
}

void GDESceneData::LoadFromSavedData(const std::string& key) {
  Key(key);
  KELVOR_GDE_SCENE_FIELDS(KELVOR_GDE_READ)
}

void GDEShopData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    KELVOR_GDE_TAKE_ALL(KELVOR_GDE_SHOP_FIELDS, KELVOR_GDE_NO_LISTS)
  }
  LoadFromSavedData(key);
}

void GDEShopData::LoadFromSavedData(const std::string& key) {
  Key(key);
  KELVOR_GDE_SHOP_FIELDS(KELVOR_GDE_READ)
}

void GDEKelvorData::LoadFromDict(const std::string& key, const engine::Json* table) {
  Key(key);
  if (table) {
    // 9 fields and 1 list, so 10 values are looked up and taken.
    KELVOR_GDE_TAKE_ALL(KELVOR_GDE_KELVOR_FIELDS, KELVOR_GDE_KELVOR_LISTS)
  }
  LoadFromSavedData(key);
}

void GDEKelvorData::LoadFromSavedData(const std::string& key) {
  Key(key);
  KELVOR_GDE_KELVOR_FIELDS(KELVOR_GDE_READ)
}
