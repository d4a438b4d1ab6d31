#pragma once
// What the play scene relies on of the career loop and its big map: the run's
// counts and prices that the Career result panel shows, and the big map whose
// object opens the map when activated.
#include "engine/core/GameObject.h"

class CareerManager : public engine::Behaviour {
  KELVOR_TYPE(CareerManager, engine::Behaviour)

 public:
  int hasClearCanNum = 0;         // cans emptied in this run
  int clearGarbageCanReward = 4;  // coins per can
  int hasClearFillNum = 0;        // loader trips to the landfill in this run
  int clearLoaderReward = 8;      // coins per trip
};

class CareerUIManaget : public engine::Behaviour {
  KELVOR_TYPE(CareerUIManaget, engine::Behaviour)

 public:
  engine::Ref<CareerManager> careermanager;  // unset until the career content exists
};
