#pragma once
// A scrolling list of game cards inside a promotion window: it asks the
// manager for games, makes one card per game from a card template, sizes the
// scroll content to fit them (filling the visible area with filler elements
// when asked) and switches its status objects (empty, loading, more to load,
// all loaded). VantorScrollList_VantorGames shows the advertised games in one
// piece, VantorScrollList_UnVantorGames the publisher's other games page by
// page.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "promotion/VantorDetailFillItem.h"
#include "promotion/VantorSystemManagers.h"

namespace VantorSystem {

// Direction of a list's scroll bar: value 0 at the start, or value 1 at the start.
enum class ScrollbarValueType : int { ZeroToOne = 0, OneToZero = 1 };

class VantorScrollList : public engine::Behaviour {
  KELVOR_TYPE(VantorScrollList, engine::Behaviour)

 public:
  int maxCountLimit = -1;  // 0 or less: no limit
  bool showDebugLog = false;
  bool limitMinShowAreaSize = false;
  bool isOfferWallRewardItem = false;
  bool cullEmptyOfferWallReward = false;
  ResourceTypes resourceTypes;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  ScrollbarValueType scrollbarValueType = ScrollbarValueType::OneToZero;
  engine::Ref<engine::RectTransform> itemParent;
  engine::Ref<engine::ui::LayoutGroup> layoutGroup;
  engine::Ref<VantorDetailFillItem> itemPrefab;
  engine::Ref<engine::ui::LayoutElement> layoutElementPreset;
  engine::Ref<engine::Transform> minAreaEmptySpaceItemPrefab;
  GameList infos;
  std::vector<engine::Ref<VantorDetailFillItem>> items;
  std::vector<engine::Ref<engine::Transform>> minAreaEmptySpaceItems;
  std::vector<engine::Ref<engine::GameObject>> emptyItemFlags;
  std::vector<engine::Ref<engine::GameObject>> hasItemsFlags;
  std::vector<engine::Ref<engine::GameObject>> loadingMoreContentFlags;
  bool hasLoadAllContent = false;
  std::vector<engine::Ref<engine::GameObject>> dragToLoadMoreContentFlags;
  std::vector<engine::Ref<engine::GameObject>> hasLoadAllContentFlags;
  std::vector<engine::Ref<engine::ui::LayoutElement>> additionElements;
  std::shared_ptr<GetGameInfoRequest> request = std::make_shared<GetGameInfoRequest>();

  // The type array as numbers, for templates.
  std::vector<int> resourceTypes_numbers() const { return VantorSystemManagers::ToNumbers(resourceTypes); }
  void resourceTypes_numbers(std::vector<int> v) { resourceTypes = VantorSystemManagers::FromNumbers(v); }

  // The scroll-bar direction as its number (0 ZeroToOne, 1 OneToZero), for templates.
  int scrollbarValueType_number() const { return static_cast<int>(scrollbarValueType); }
  void scrollbarValueType_number(int v) { scrollbarValueType = v == 0 ? ScrollbarValueType::ZeroToOne : ScrollbarValueType::OneToZero; }

  void Start() override { Init(); }
  void OnDestroy() override;

  virtual void Init();
  virtual void LoadNextPage();

  void SetInfos(const GameList* list);
  void AddInfos(const GameList* list);
  void FillInfos(int startIndex, int endIndex);
  void UpdateScrollSizeState();
  void CaculateScrollContentSize();

  // The scroll bar, moved over 0.5 s of real time.
  engine::ui::Scrollbar* scrollbar() const;
  void ScrollToStart();
  void ScrollToEnd();
  void ScrollToPosition(float value);
  void ScrollPageOffset(int pageStep);

  // Layout arithmetic.
  static float GetMinLayoutSize(int count, float size, float spacing, float padding);
  static int GetMaxElementCount(float layoutSize, float elementSize, float elementSpace, float layoutPadding,
                                bool log);
  // Grows contentSize by whole steps until it covers visibleSize; answers the
  // number of filler elements (perLine elements per row or column).
  static int CaculateEmptySpaceElement(const engine::Transform* fillerTemplate, int count, int perLine,
                                       float& contentSize, float visibleSize, float step);
  float CaculateAdditionLayoutSize(int axis) const;
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Finds scrollRect, itemParent and layoutGroup among the children.
  void GetItems();

  // Makes `count` active copies of the template under parent (reusing the
  // list's objects; later entries are deactivated). The template, when it has
  // a parent, stays in the hierarchy hidden.
  template <class T>
  static void MakeItems(std::vector<engine::Ref<T>>& list, T* prefab, int count, engine::Transform* parent);

 protected:
  bool RequestInProgress() const { return request && request->InRequesting(); }
  int fillerCount_ = 0;
};

class VantorScrollList_VantorGames : public VantorScrollList {
  KELVOR_TYPE(VantorScrollList_VantorGames, VantorScrollList)

 public:
  void Init() override;
};

class VantorScrollList_UnVantorGames : public VantorScrollList {
  KELVOR_TYPE(VantorScrollList_UnVantorGames, VantorScrollList)

 public:
  void Init() override;
  void LoadNextPage() override;
};

template <class T>
void VantorScrollList::MakeItems(std::vector<engine::Ref<T>>& list, T* prefab, int count, engine::Transform* parent) {
  std::erase_if(list, [](const engine::Ref<T>& r) { return !r; });
  if (static_cast<int>(list.size()) < count && prefab) {
    engine::GameObject* tmpl = prefab->gameObject();
    if (!tmpl->activeSelf()) tmpl->SetActive(true);
    while (static_cast<int>(list.size()) < count) {
      T* copy = engine::Instantiate(prefab, parent, false);
      if (!copy) break;
      list.emplace_back(copy);
    }
  }
  if (prefab) {
    engine::GameObject* tmpl = prefab->gameObject();
    if (tmpl->transform()->parent() && tmpl->activeSelf()) tmpl->SetActive(false);
  }
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    T* item = list[i].get();
    engine::GameObject* go = item->gameObject();
    bool on = i < count;
    if (go->activeSelf() != on) go->SetActive(on);
    if (parent && go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
    if (prefab) go->transform()->localScale(prefab->transform()->localScale());
  }
}

}  // namespace VantorSystem
