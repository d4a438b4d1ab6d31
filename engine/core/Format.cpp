// Implemented with the text rules; placeholder until then.
#include "engine/core/Format.h"
