#pragma once
// The Level truck's load models: SetTrashType shows one of them as the load
// in the truck (a copy at the top level, or the model itself inside the
// station's "Factory"); DestoryTrash removes the copies.
#include <vector>

#include "engine/core/GameObject.h"

class TrashRandom : public engine::Behaviour {
  KELVOR_TYPE(TrashRandom, engine::Behaviour)

 public:
  int randomIndex = 0;
  std::vector<engine::Ref<engine::GameObject>> trashTypes;
  std::vector<engine::Ref<engine::GameObject>> instanceTrash;

  void SetTrashType(int targetIndex);
  void DestoryTrash();
  void AddTrashTypes();
};
