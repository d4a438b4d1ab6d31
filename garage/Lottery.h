#pragma once
// The prize lottery every spinning screen shares: a row of prize cells made
// from cell data, a weighted draw over them, each prize's availability by its
// unlock stock (with a backup prize once the stock has run out), and one spin
// with its scene events (start, pointed cell, reward). How a spin moves is
// the movers' business (LotteryMovers.h); what a prize grants is the daily
// spin's (LotteryReward.h).
//
// Where the lottery is sounder than a plain reading of its rules:
// - the draw takes r in [0, 1), so the top end never falls outside the table;
// - a spin is refused (one logged error) when no cell can be won or a forced
//   index names no cell, and the reward event carries the drawn target, not
//   whatever the motion happens to leave under the pointer;
// - a prize without an unlock record, a backup key naming no record and a
//   negative weight are one logged error naming the lottery record each; such
//   a cell cannot be won.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Data/GDERecords.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Resources.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIEvent.h"

// Fits a sprite into a fixed box (shrinks, never enlarges).
class ImageSpriteSizeSetter : public engine::Behaviour {
  KELVOR_TYPE(ImageSpriteSizeSetter, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Image> _view;
  glm::vec2 viewSize{96.0f, 96.0f};
  bool setNativeSize = true;
  glm::vec2 targetSize{100.0f, 100.0f};
  glm::vec3 sizeScale{1.0f, 1.0f, 0.0f};
  glm::vec2 sourceSize{100.0f, 100.0f};
  engine::Ref<engine::ui::Sprite> preSprite;

  engine::ui::Image* view();
  void SetSprite(engine::ui::Sprite* sprite);
  void CaculateSize();
  void UpdateViewSizeize();
  void OnEnable() override;
  void Update() override;
};

class LotteryBaseElement : public engine::Behaviour {
  KELVOR_TYPE(LotteryBaseElement, engine::Behaviour)

 public:
  // The data of one prize cell, shared by the daily spin's list, the
  // lottery's list and the cell that shows it.
  struct ViewData {
    std::string key;
    std::string info;
    engine::Ref<engine::ui::Sprite> iconSprite;
    float probability = 0.0f;
    int repeatbility = 0;
    std::string backupUnlockItemKey;
    std::shared_ptr<GDEUnLockItemData> unLockItem;

    using Ptr = std::shared_ptr<ViewData>;
    void SetViewData(const std::shared_ptr<GDELotteryData>& record);
    static Ptr CheckAndGetTargetData(std::vector<Ptr>& list, const std::shared_ptr<GDELotteryData>& record);
    static void CheckDatas(std::vector<Ptr>& list, const std::vector<std::shared_ptr<GDELotteryData>>& records);
    static Ptr GetTargetData(const std::vector<Ptr>& list, const std::string& key);
    // Switches to the backup prize when its key differs from the prize's;
    // true when it switched. A backup key naming no record is logged and
    // leaves the data without a prize.
    bool CheckUseBackupUnlockItem();
    std::string ToString() const;
  };

  ViewData::Ptr data = std::make_shared<ViewData>();
  engine::Ref<engine::ui::Text> nameText, infoText;
  engine::Ref<ImageSpriteSizeSetter> iconImage;
  std::vector<engine::Ref<engine::GameObject>> selectFlagItems;
  bool isAvailable = true;
  std::vector<engine::Ref<engine::GameObject>> availableFlags, noAvailableFlags;
  engine::Ref<engine::ui::Image> itemBg;
  engine::Ref<engine::ui::Sprite> choosedSprite, unChooseSprite;

  void SetData(const ViewData::Ptr& d);
  void FreshItem();
  void SetAvailable(bool flag);
  void SetChoose(bool flag);
  void ToggleSelectFlag(bool flag);

  // Generic over the cell class.
  template <class E>
  static void CreateViews(std::vector<engine::Ref<E>>& cells, engine::Transform* parent, E* prefab,
                          const std::vector<ViewData::Ptr>& datas);
  template <class E>
  static void FreshViews(const std::vector<engine::Ref<E>>& cells, const std::vector<ViewData::Ptr>& datas,
                         int dataOffset);
  template <class E>
  static void ToggleSelect(const std::vector<engine::Ref<E>>& cells, const std::vector<ViewData::Ptr>& datas,
                           bool flag, int specialSelectIndex);
};

class LotteryBaseControl : public engine::Behaviour {
  KELVOR_TYPE(LotteryBaseControl, engine::Behaviour)

 public:
  using Cell = LotteryBaseElement;
  using LotteryCallbackEvent = engine::ui::UIEvent<LotteryBaseElement*>;
  struct LotteryEvents {
    KELVOR_STRUCT(LotteryEvents)
    engine::ui::UIEvent<> startEvent;
    LotteryCallbackEvent knotItemEvent;
    LotteryCallbackEvent rewardItemEvent;
  };

  LotteryEvents callbackEvents;
  engine::Ref<engine::Transform> itemsParent;
  engine::Ref<LotteryBaseElement> itemPrefab;
  std::vector<engine::Ref<LotteryBaseElement>> items;
  std::vector<glm::vec3> actionRateList;
  std::vector<LotteryBaseElement::ViewData::Ptr> viewDatas;
  int targetElementIndex = -1;
  engine::Ref<LotteryBaseElement> preElement, currentElement;
  float duration = 2.0f;
  engine::Ease tweenType = engine::Ease::OutSine;
  engine::AnimationCurve tweenAnimationCurve;
  float delayInvokeRewardTime = 1.0f;

  bool inAction() const { return _inAction; }
  // A spin runs or its reward event is still to come.
  bool busy() const { return _inAction || rewardPending_; }

  void SetDatas(const std::vector<LotteryBaseElement::ViewData::Ptr>& datas);
  // -1 draws the target; another value is the target cell. False (one logged
  // error) when the spin is refused: one runs, or no cell can be won.
  bool StartAction(int forceRewardIndex = -1);
  void StartActionByIndex(int forceRewardIndex) { StartAction(forceRewardIndex); }
  LotteryBaseElement* GetCurrentPointElement();
  LotteryBaseElement* CellAt(int index) const;
  int cellCount() const { return static_cast<int>(viewDatas.size()); }

  virtual bool CheckAvailable(const LotteryBaseElement::ViewData::Ptr& d);
  bool CheckAvailable(LotteryBaseElement* cell);
  void CheckAvailable();
  void FreshProbabilityList();
  // One draw: a cell index, or -1 when no cell can be won.
  int GetRandomActionListIndex() const;
  // The draw for a given r in [0, 1).
  int IndexForDraw(double r) const;
  void SetEase(engine::Tween& tween) const;
  void SetALllUnchoosed();

  virtual void ExcuteAction();
  virtual void ApplyLayout() {}
  virtual int GetCurrentPointElementIndex() { return -1; }

  void Start() override;
  void Update() override;

 protected:
  virtual void StartHook() {}
  virtual void FrameHook();
  void Finish();

  bool _inAction = false;
  bool rewardPending_ = false;
};

// ---------------------------------------------------------------- templates
template <class E>
void LotteryBaseElement::CreateViews(std::vector<engine::Ref<E>>& cells, engine::Transform* parent, E* prefab,
                                     const std::vector<ViewData::Ptr>& datas) {
  for (std::size_t i = 0; i < datas.size(); ++i) {
    if (i >= cells.size() || !cells[i]) {
      if (!prefab) break;
      prefab->gameObject()->SetActive(true);
      engine::GameObject* clone = engine::Instantiate(prefab->gameObject());
      engine::Transform* t = clone->transform();
      t->SetParent(parent, false);
      t->localScale(prefab->transform()->localScale());
      t->localPosition(prefab->transform()->localPosition());
      engine::Ref<E> cell(clone->GetComponent<E>());
      if (i < cells.size())
        cells[i] = cell;
      else
        cells.push_back(cell);
    }
    cells[i]->gameObject()->SetActive(true);
    cells[i]->SetData(datas[i]);
  }
  for (std::size_t i = datas.size(); i < cells.size(); ++i)
    if (cells[i]) cells[i]->gameObject()->SetActive(false);
  if (prefab && parent && prefab->transform()->parent() == parent) prefab->gameObject()->SetActive(false);
}

template <class E>
void LotteryBaseElement::FreshViews(const std::vector<engine::Ref<E>>& cells, const std::vector<ViewData::Ptr>& datas,
                                    int dataOffset) {
  const int n = static_cast<int>(datas.size());
  if (n == 0) return;
  dataOffset %= n;
  if (dataOffset < 0) dataOffset += n;
  for (int i = 0; i < n && i < static_cast<int>(cells.size()); ++i)
    if (cells[static_cast<std::size_t>(i)])
      cells[static_cast<std::size_t>(i)]->SetData(datas[static_cast<std::size_t>((dataOffset + i) % n)]);
}

template <class E>
void LotteryBaseElement::ToggleSelect(const std::vector<engine::Ref<E>>& cells, const std::vector<ViewData::Ptr>& datas,
                                      bool flag, int specialSelectIndex) {
  const int n = static_cast<int>(datas.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!cells[i]) continue;
    bool on = false;
    if (flag) on = specialSelectIndex < 0 || (n > 0 && static_cast<int>(i) == specialSelectIndex % n);
    cells[i]->ToggleSelectFlag(on);
  }
}
