#pragma once
// The mode state lives in core/ (machines and play read it).
#include "core/ModeInfo.h"
