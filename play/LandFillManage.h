#pragma once
// The landfill lives in play/GarbageStation/ (library kelvor_station).
#include "play/GarbageStation/LandFillManage.h"
