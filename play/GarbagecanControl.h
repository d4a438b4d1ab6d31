#pragma once
// The trash can model lives in machines/ (the truck's queue handles it).
#include "machines/GarbagecanControl.h"
