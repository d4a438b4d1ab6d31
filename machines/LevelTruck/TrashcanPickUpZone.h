#pragma once
// A Level-mode can's pick-up zone as the can sees it. The zone itself lives
// in the play scene (TrashcanConnectInfo derives from this); the can hides it
// when emptied and switches the collider of its falling body while it hangs
// on the truck's arm.
#include "engine/core/GameObject.h"

class TrashcanPickUpZone : public engine::Behaviour {
  KELVOR_TYPE(TrashcanPickUpZone, engine::Behaviour)

 public:
  virtual void Hide() {}
  // The solid collider object of the can's falling body, or null.
  virtual engine::GameObject* ColliderObject() const { return nullptr; }
};
