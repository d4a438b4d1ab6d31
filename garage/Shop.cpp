/*
 * Shows the coin shop, closes it and looks after the buttons it covers. Opening records in
 * coinbutton the objects it switches off for the time being, and closing switches that list back
 * on, so the two belong together as a pair. The garage's back button comes in through a hook set
 * during static initialisation, which closes an open shop and reports whether there was one.
 */
#include "garage/Shop.h"

#include "core/SceneFlow/ChangeScene.h"
#include "core/SceneFlow/Loading.h"
#include "engine/runtime/Scene.h"
#include "garage/Coins.h"
#include "ui/StackButtons/MainBackButton.h"
#include "ui/Window/TestWindow.h"

using engine::GameObject;
using engine::Ref;

KELVOR_REGISTER(Shop) {
  r.Field("closeButton", &Shop::closeButton).Field("coins", &Shop::coins);
  r.Method("Back", &Shop::Back);
}

namespace {
void SetActive(GameObject* g, bool on) {
  if (g && g->activeSelf() != on) g->SetActive(on);
}

// The garage's back button closes an open shop before anything else.
[[maybe_unused]] const bool kBackHook = [] {
  MainBackButton::hooks.closeOpenWindow = [] { return Shop::CloseIfOpen(); };
  return true;
}();
}  // namespace

void Shop::AddButton(GameObject* obj) {
  if (obj) coinbutton.emplace_back(obj);
}

void Shop::OpenWindow() {
  GameWindowInterface::OpenWindow();
  for (Coins* c : engine::FindObjectsOfType<Coins>()) {
    engine::Transform* b = c->transform()->Find("Button");
    // Only active buttons are recorded, so one that was already off stays off after closing, and
    // opening twice cannot list a button twice.
    if (!b || !b->gameObject()->activeSelf()) continue;
    b->gameObject()->SetActive(false);
    AddButton(b->gameObject());
  }
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene || scene->name() != "Garage") {
    SetActive(closeButton.get(), true);
    SetActive(coins.get(), true);
  } else {
    SetActive(coins.get(), false);
    if (TestWindow* menu = TestWindow::test.get())
      if (ClickChangeSprite* s = menu->settingobj.get(); s && s->gameObject()->activeSelf()) {
        s->gameObject()->SetActive(false);
        AddButton(s->gameObject());
      }
    SetActive(closeButton.get(), false);
  }
}

void Shop::CloseWindow() {
  GameWindowInterface::CloseWindow();
  // Exactly what was hidden comes back, once.
  auto hidden = std::move(coinbutton);
  // Emptied before anything is switched on, so code run by SetActive finds no old entries; a
  // moved-from vector has no guaranteed content.
  coinbutton.clear();
  for (auto& g : hidden)
    if (GameObject* o = g.get()) o->SetActive(true);
}

void Shop::Back() { Loading::LoadScene(ChangeScene::lastSceneName, "Loading"); }

Shop* Shop::OpenShop() {
  auto it = Instance.find("Shop");
  if (it == Instance.end()) return nullptr;
  auto* s = dynamic_cast<Shop*>(it->second.get());
  // A shop due for destruction or not activated counts as closed.
  return s && !s->gameObject()->destroyRequested() && s->isActivate ? s : nullptr;
}

bool Shop::CloseIfOpen() {
  if (!OpenShop()) return false;
  GameWindowInterface::CloseWindow(GameWindow::Shop, nullptr);
  return true;
}
