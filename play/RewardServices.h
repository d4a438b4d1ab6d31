#pragma once
// The garage-side services the play scene uses: the "+N" reward feedback
// (play/RewardFeedback.h) and the rate prompt after won levels (play/Rateme.h).
#include "play/Rateme.h"
#include "play/RewardFeedback.h"
