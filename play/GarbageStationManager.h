#pragma once
// The garbage station lives in play/GarbageStation/ (library kelvor_station).
#include "play/GarbageStation/GarbageStationManager.h"
