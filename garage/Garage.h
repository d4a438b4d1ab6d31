#pragma once
// The garage scene's controller: loads the city behind the garage, places a
// display model of every machine, keeps the current truck and loader and which
// of the two is shown, switches the tabs (paint, wheels, vinyls, upgrade, buy
// machine), applies the items the carousels choose (a locked one only as a
// try-on), redraws the machine page (lock, stats bars, upgrade texts), buys
// and upgrades the shown machine, and on play writes the chosen machines into
// the profile and opens the mode select.
//
// Machines are the "Car" records (a key containing "loader" is a loader);
// every record setter saves at once, so each choice, purchase and upgrade is
// kept the moment it is made.
#include <memory>
#include <string>
#include <vector>

#include "core/Data/GDERecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "services/SDKComponent.h"

namespace engine::ui {
class Image;
class RecyclingScroller;
class Slider;
class Text;
}  // namespace engine::ui
class ThreeStateButton;
class BuyCarControl;
class PaintItemControl;
class WheelItemControl;
class VinylsItemControl;
class CarTouchRota;
class UnlockTypePanel;
class UnlockAnimate;
class ItemListCtrl;

class Garage : public SDKComponent {
  KELVOR_TYPE(Garage, SDKComponent)

 public:
  enum class NowShowType : int { garbageTruck = 0, loader = 1 };
  using Car = std::shared_ptr<GDECarData>;
  using Item = std::shared_ptr<GDEItemData>;

  // Upgrade levels run from 0 to this.
  static constexpr int kMaxUpgradeLevel = 10;

  int nowCar = 0;
  int nowLoader = 0;
  std::vector<Car> allcars, cars, loads;
  std::vector<engine::Ref<engine::GameObject>> carShows, loaderShows;
  NowShowType nowShowType = NowShowType::garbageTruck;
  engine::Ref<engine::Transform> busSpace, loaderparent;
  engine::Ref<engine::ui::Slider> speedLevel, speedMaxLevel, handlLevel, handlMaxLevel, tankLevel, tankMaxLevel;
  engine::Ref<engine::ui::Slider> speedLevel2, speedMaxLevel2, handlLevel2, handlMaxLevel2;
  engine::Ref<engine::ui::Text> speedInfo, handingInfo, tankInfo, levelInfo;
  engine::Ref<engine::ui::Image> imageFill;
  bool isnowPageLock = false;
  engine::Ref<engine::ui::RecyclingScroller> buyCarScroller, paintScroller, wheelScroller, vinylsScroller;
  engine::Ref<ThreeStateButton> paintButton, wheelButton, vinylsButton, upgredeButton, buyCarButton;
  engine::Ref<BuyCarControl> CarControl;
  engine::Ref<PaintItemControl> paintItemControl;
  engine::Ref<WheelItemControl> wheelControl;
  engine::Ref<VinylsItemControl> vinylsControl;
  engine::Ref<engine::GameObject> cashBuyCarButton;
  // The unlock panel of a locked machine (coins and/or a video, as its unlock
  // kind allows) and the pop played when the strip rests on one (optional).
  engine::Ref<UnlockTypePanel> carUnlockPanel;
  engine::Ref<UnlockAnimate> unlockAnimate;
  // The quick-buy list of the shown machine's paints (optional).
  engine::Ref<ItemListCtrl> paintList;
  std::string loadScenename = "scene1";
  engine::Ref<CarTouchRota> truckTouch, loaderTouch;
  // Scene texts the page refresh fills besides the stats: the shown machine's
  // name, its coin price and the price of one upgrade step (optional).
  engine::Ref<engine::ui::Text> carNameText, carPriceText, upgradePriceText;

  static engine::Ref<Garage> single;

  // ---- set-up
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- queries
  Car GetNowCar() const;
  std::vector<Item> GetPainList() const;
  std::vector<Item> GetWheelList() const;
  std::vector<Item> GetVinyls() const;
  int GetNowPaintNumber() const;
  int GetNowWheelNumber() const;
  int GetNowVinylsNumber() const;
  Car GetCarData(const std::string& key) const;
  void ReloadCarsData();

  // ---- the applied/temporary rule
  void CheckCarSurface();
  static void CheckCarSurface(const Car& car);

  // ---- notifications (the sender is the chosen carousel cell)
  void ChangeColor(const engine::Notification& n);
  void ChangeWheel(const engine::Notification& n);
  void ChangeVinyls(const engine::Notification& n);
  void ChangeCar(const engine::Notification& n);
  void FreashPage(const engine::Notification&) { FreashPage(); }
  void FreashPageData(const engine::Notification&) { ReloadCarsData(); }

  // ---- carousels' drag ends (an index into the shown list)
  void BuyCarDragEnd(int index);
  void PaintDragEnd(int index);
  void WheelDragEnd(int index);
  void VinylsDragEnd(int index);

  // ---- buttons
  void PaintClick();
  void WheelClick();
  void VinylsClick();
  void UpgradeClick();
  void BuyCarClick();
  // Opens the buy-machine page unless it is open (the garage's machine button).
  void OpenBuyCarPage();
  void ToggleCameraTarge();
  void BuyCar() { BuyCarYes(); }
  void BuyCarYes();
  // The unlock panel's success for the shown machine: it is owned from now on.
  void OnCarUnlocked();
  void OnClickUpdate() { UpgradeYes(); }
  void UpgradeYes();
  void OnFullUpdate();
  void OnNoAdAvilable();
  void GoShop();
  void Play();
  void ShowGarageTip1();
  // The daily spin the first time the garage finds the window stack empty.
  void OpenFirstDailySpin();

  void FreashPage();
  void OnRewardAdCompleted() override;

  // The stat of a machine at an upgrade level: base + gain x level.
  static float StatAt(float base, float gain, int level) { return base + gain * static_cast<float>(level); }
  // "52.5" / "50": the general decimal form of the upgrade texts.
  static std::string General(float v);

 private:
  enum class Kind { Paint, Wheel, Vinyl };
  void ApplyItem(Kind kind, const engine::Notification& n);
  void ItemDragEnd(Kind kind, int index);
  void OpenItemTab(Kind kind);
  void FreshItemCarousels(bool reload);
  void Upgrade(const Car& m, bool pay);
  void PlaceShows(std::vector<Car>& list, engine::Transform* parent, std::vector<engine::Ref<engine::GameObject>>& shows,
                  const std::string& profileKey, int& index, const char* what);
  static void SetSlider(engine::ui::Slider* s, float v);
  std::vector<int> tabListeners_;
};
