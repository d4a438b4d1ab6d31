#pragma once
// The coin shop window ("Window/ShopWindow", GameWindow Shop), opened by the
// shop button of every coin counter and by the "Not Enough Money" question of
// the unlock panels. While it is open the shop buttons (child "Button") of
// all coin counters are hidden; closing shows again exactly what it hid. In
// the garage its own close button and counter give way to the garage's (the
// garage's back button closes the shop first); elsewhere it shows them.
// Its content (a rewarded video for coins, the remove-ads offer) is set in the
// template.
#include <vector>

#include "engine/core/GameObject.h"
#include "ui/Window/GameWindowInterface.h"

class Shop : public GameWindowInterface {
  KELVOR_TYPE(Shop, GameWindowInterface)

 public:
  std::vector<engine::Ref<engine::GameObject>> coinbutton;
  engine::Ref<engine::GameObject> closeButton;
  engine::Ref<engine::GameObject> coins;

  void OpenWindow() override;
  void CloseWindow() override;
  void AddButton(engine::GameObject* obj);
  // Back to the scene the last faded scene change left.
  void Back();

  // The shop of the loaded scenes when it is open, else nullptr (never makes one).
  static Shop* OpenShop();
  // Closes the open shop; false when none is open.
  static bool CloseIfOpen();
};
