/*
 * Shows games as cards in a scroll view and keeps the scroll content as long as its cards need.
 * Games enter through SetInfos or AddInfos, which cull them and append them to infos; FillInfos
 * then pairs infos with items by index and fills the cards. UpdateScrollSizeState closes each of
 * these paths: it switches the state objects and sizes the content, adding empty filler items when
 * the games do not cover the visible area. The two derived lists fetch from the manager, one
 * replacing its games with the answer, the other appending page after page from the count it
 * holds.
 */
#include "promotion/VantorScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "promotion/VantorDebug.h"
#include "promotion/VantorOfferWallList.h"

namespace VantorSystem {

using engine::Format;

namespace {

// Sizes are used as int because the culling loops count down past 0, which an unsigned index
// cannot do.
int ToInt(std::size_t n) { return static_cast<int>(n); }

engine::ui::HorizontalLayoutGroup* AsHorizontal(engine::ui::LayoutGroup* g) {
  return dynamic_cast<engine::ui::HorizontalLayoutGroup*>(g);
}
engine::ui::VerticalLayoutGroup* AsVertical(engine::ui::LayoutGroup* g) {
  return dynamic_cast<engine::ui::VerticalLayoutGroup*>(g);
}
engine::ui::GridLayoutGroup* AsGrid(engine::ui::LayoutGroup* g) { return dynamic_cast<engine::ui::GridLayoutGroup*>(g); }

// A null transform, or one that is not a RectTransform, measures 0 by 0.
glm::vec2 RectSize(const engine::Transform* t) {
  auto* rt = dynamic_cast<const engine::RectTransform*>(t);
  return rt ? rt->rect().size() : glm::vec2(0.0f);
}


}  // namespace

// ------------------------------------------------------------------ filling

void VantorScrollList::Init() {
  // An end index of -1 means up to the last game, so all games already held are filled in again.
  FillInfos(0, -1);
  UpdateScrollSizeState();
}

void VantorScrollList::LoadNextPage() { UpdateScrollSizeState(); }

void VantorScrollList::SetInfos(const GameList* list) {
  // With infos empty, AddInfos finds 0 games held and fills again from the first card.
  infos.clear();
  AddInfos(list);
}

void VantorScrollList::AddInfos(const GameList* list) {
  // The manager hands out copies; this one is culled locally either way.
  GameList games = list ? *list : GameList{};
  // Runs from the back so that an erase shifts only games already looked at. The resource type
  // pass below does the same.
  if (cullEmptyOfferWallReward)
    for (int i = ToInt(games.size()) - 1; i >= 0; --i)
      if (!VantorOfferWallList::CheckAllowOfferWall(games[i])) games.erase(games.begin() + i);
  if (!resourceTypes.empty())
    for (int i = ToInt(games.size()) - 1; i >= 0; --i) {
      if (games[i] && VantorSystemManagers::ContainTargetResourceTypes(*games[i], resourceTypes)) continue;
      VantorDebug::LogWarning(Format("{0} didn't match require resource types:({1})",
                                     games[i] ? games[i]->ToString() : std::string("null"),
                                     ToInt(resourceTypes.size())),
                              gameObject());
      games.erase(games.begin() + i);
    }
  // No answer, and an answer with no game left after culling, both mark the content as complete.
  // The flags are still refreshed so the loading display can end.
  if (!list || games.empty()) {
    hasLoadAllContent = true;
    UpdateScrollSizeState();
    return;
  }
  // Taken before the insert: this is the index of the first new game, where filling starts.
  int held = ToInt(infos.size());
  // With a limit of 10, 8 games held and 5 arriving, 10 < 13 holds, so 2 are taken and the content
  // is marked complete. If 2 arrive, 10 < 10 fails and both go in by the normal path. A limit of 0
  // or less means no limit.
  if (maxCountLimit > 0 && maxCountLimit < held + ToInt(games.size())) {
    // The floor of 0 matters when more games are held than the limit allows: a negative count
    // would put the end of the range before its start.
    int take = std::max(0, maxCountLimit - held);
    infos.insert(infos.end(), games.begin(), games.begin() + take);
    hasLoadAllContent = true;
  } else {
    infos.insert(infos.end(), games.begin(), games.end());
  }
  FillInfos(held, -1);
  UpdateScrollSizeState();
}

// Fills the cards from startIndex to endIndex, both included. Cards before startIndex are left
// alone, so a new page does not fill the earlier ones again.
void VantorScrollList::FillInfos(int startIndex, int endIndex) {
  int n = ToInt(infos.size());
  // MakeItems is given the total number of games, not the size of the batch.
  MakeItems(items, itemPrefab.get(), n, itemParent ? static_cast<engine::Transform*>(itemParent.get()) : nullptr);
  // Ends as the highest index valid in both infos and items. It stays -1 when there is nothing to
  // fill, and then neither loop below runs. With startIndex 4 and 6 games and cards, last is 5, so
  // cards 4 and 5 are filled and only card 5 is passed true.
  int last = -1;
  for (int i = std::max(0, startIndex); i < n && i < ToInt(items.size()) && (endIndex == -1 || i <= endIndex); ++i)
    last = i;
  for (int i = std::max(0, startIndex); i <= last; ++i) {
    VantorDetailFillItem* card = items[i].get();
    // Set before FillInfo, so the card already has the flag while it is being filled.
    card->isOfferWallRewardItem = isOfferWallRewardItem;
    card->FillInfo(infos[i]);
  }
  // The send check is asked for on the last card only: one look at the
  // queue for the whole batch.
  for (int i = std::max(0, startIndex); i <= last; ++i) items[i]->SendDisplayedVantorEvent(i == last);
}

void VantorScrollList::UpdateScrollSizeState() {
  // Cards destroyed elsewhere leave empty references, which would otherwise count as items and
  // keep the empty display hidden.
  std::erase_if(items, [](const auto& r) { return !r; });
  bool hasItems = !items.empty();
  VantorDetailFillItem::SetActive(emptyItemFlags, !hasItems);
  VantorDetailFillItem::SetActive(hasItemsFlags, hasItems);
  bool busy = RequestInProgress();
  // The loading and the drag-to-load displays exclude each other through busy, and both need at
  // least one card and more content to come. The all-loaded display depends on its flag alone, so
  // it can show beside the empty one.
  VantorDetailFillItem::SetActive(loadingMoreContentFlags, hasItems && busy && !hasLoadAllContent);
  VantorDetailFillItem::SetActive(dragToLoadMoreContentFlags, hasItems && !busy && !hasLoadAllContent);
  VantorDetailFillItem::SetActive(hasLoadAllContentFlags, hasLoadAllContent);
  CaculateScrollContentSize();
  // Once more after the layout has settled (real time).
  engine::Ref<VantorScrollList> self(this);
  // The list may be destroyed within the half second, so the callback goes through a Ref and tests
  // it. The id lets OnDestroy cancel the call.
  engine::Tweens::DelayedCall(0.5f, [self] {
    if (self) self->CaculateScrollContentSize();
  }, true).SetId(this);
}

void VantorScrollList::OnDestroy() { engine::Tweens::Kill(this); }

// ------------------------------------------------------------------ sizing

float VantorScrollList::GetMinLayoutSize(int count, float size, float spacing, float padding) {
  // No spacing before the first element: an empty list is only its padding.
  return count * size + std::max(0, count - 1) * spacing + padding;
}

// Solves the GetMinLayoutSize sum for the count: n elements have n - 1 gaps, so adding one gap to
// the free length makes it divide evenly. A length of 320 with padding 20, elements of 90 and gaps
// of 10 gives (300 + 10) / 100 = 3.1, so 3 fit. The result is at least 1, because the grid code
// divides by it.
int VantorScrollList::GetMaxElementCount(float layoutSize, float elementSize, float elementSpace, float layoutPadding,
                                         bool log) {
  float step = elementSize + elementSpace;
  float value = step != 0.0f ? (layoutSize - layoutPadding + elementSpace) / step : 1.0f;
  int count = std::max(1, static_cast<int>(value));
  if (log)
    VantorDebug::Log(Format("GetMaxElementCount. layoutSize:({0}), elementSize:({1}), elementSpace:({2})\n    "
                            "layoutPadding:({3}), countValue:({4}), elementCount:({5})",
                            layoutSize, elementSize, elementSpace, layoutPadding, value, count));
  return count;
}

// Returns how many fillers cover the visible area and grows contentSize by the lines they add.
// Take 4 games, 3 per line, content 200, visible 500 and step 110: 300 / 110 rounds up to 3 lines,
// contentSize becomes 530, and the result is 3 * 3 + 2 = 11. The extra 2 complete the line that
// holds only one game.
int VantorScrollList::CaculateEmptySpaceElement(const engine::Transform* fillerTemplate, int count, int perLine,
                                                float& contentSize, float visibleSize, float step) {
  // Without a filler template or a positive step no lines can be added, so the content is just
  // stretched to the visible size.
  if (!fillerTemplate || step <= 0.0f) {
    contentSize = visibleSize;
    return 0;
  }
  int m = static_cast<int>(std::ceil((visibleSize - contentSize) / step));
  if (m < 0) m = 0;
  contentSize += m * step;
  if (perLine <= 1) return m;
  int rest = count % perLine;
  return m * perLine + (rest != 0 ? perLine - rest : 0);
}

// Adds up the extents of the extra elements that share the content with the cards; axis 0 is
// width, 1 is height. Null entries are reported and skipped.
float VantorScrollList::CaculateAdditionLayoutSize(int axis) const {
  float sum = 0.0f;
  for (int i = 0; i < ToInt(additionElements.size()); ++i) {
    engine::ui::LayoutElement* e = additionElements[i].get();
    if (!e) {
      VantorDebug::LogError(gameObject()->name() + Format(" additionElements[{0}] is null!", i), gameObject());
      continue;
    }
    // An element that is inactive, itself or through a parent, adds no length.
    if (!e->gameObject()->activeInHierarchy()) continue;
    sum += RectSize(e->transform())[axis];
  }
  return sum;
}

void VantorScrollList::SetSizeWithCurrentAnchors(int axis, float size) {
  if (!scrollRect || !scrollRect->content) return;
  engine::RectTransform* content = scrollRect->content.get();
  content->SetSizeWithCurrentAnchors(axis, size);
  // When itemParent is the content itself, stretching its anchors would undo the size just set. A
  // separate itemParent is anchored to all sides of its own parent, so it follows that parent's
  // size.
  if (itemParent && itemParent.get() != content) {
    engine::RectTransform* p = itemParent.get();
    p->anchorMin({0, 0});
    p->anchorMax({1, 1});
    p->pivot({0.5f, 0.5f});
    p->offsetMin({0, 0});
    p->offsetMax({1, 1});
  }
}

// Works out the content length from the number of games and the card's preset minimum size, not
// from the cards' measured rects. References not assigned yet are looked up first; if one is still
// missing, the method returns without changing anything.
void VantorScrollList::CaculateScrollContentSize() {
  if (!layoutElementPreset && itemPrefab)
    layoutElementPreset = itemPrefab->gameObject()->GetComponent<engine::ui::LayoutElement>();
  if (!layoutGroup && itemParent) layoutGroup = itemParent->gameObject()->GetComponent<engine::ui::LayoutGroup>();
  if (!scrollRect || !layoutGroup || !layoutElementPreset) return;
  glm::vec2 area = RectSize(scrollRect->transform());
  int n = ToInt(infos.size());
  float w = layoutElementPreset->minWidth, h = layoutElementPreset->minHeight;
  int fillers = 0;
  engine::ui::LayoutGroup* group = layoutGroup.get();
  const engine::ui::RectOffset& pad = group->padding;
  const engine::Transform* filler = minAreaEmptySpaceItemPrefab.get();
  bool known = true;

  if (auto* hg = AsHorizontal(group)) {
    // Three games 200 wide with spacing 10 and padding 20 need 600 + 20 + 20 = 640. In a visible
    // width of 1000 with the limit on and a filler prefab, the step is 210, so 2 fillers are added
    // and the width becomes 1060.
    float width = GetMinLayoutSize(n, w, hg->spacing, static_cast<float>(pad.horizontal())) +
                  CaculateAdditionLayoutSize(0);
    if (limitMinShowAreaSize && width < area.x)
      fillers = CaculateEmptySpaceElement(filler, n, 1, width, area.x, w + hg->spacing);
    if (showDebugLog)
      VantorDebug::Log(Format("Horizontal layout. count:({0}), elementWidth:({1}), visibleWidth:({2}), width:({3}), "
                              "emptyCount:({4})", n, w, area.x, width, fillers), gameObject());
    SetSizeWithCurrentAnchors(0, width);
  } else if (auto* vg = AsVertical(group)) {
    // The same sum along the height, with the vertical padding and the heights of the extra
    // elements.
    float height = GetMinLayoutSize(n, h, vg->spacing, static_cast<float>(pad.vertical())) +
                   CaculateAdditionLayoutSize(1);
    if (limitMinShowAreaSize && height < area.y)
      fillers = CaculateEmptySpaceElement(filler, n, 1, height, area.y, h + vg->spacing);
    if (showDebugLog)
      VantorDebug::Log(Format("Vertical layout. count:({0}), elementHeight:({1}), visibleHeight:({2}), height:({3}), "
                              "emptyCount:({4})", n, h, area.y, height, fillers), gameObject());
    SetSizeWithCurrentAnchors(1, height);
  } else if (auto* grid = AsGrid(group)) {
    engine::ui::ScrollRect* sr = scrollRect.get();
    // A grid grows along one axis, so exactly one scroll direction is expected. A wrong setup is
    // reported and sizing still goes on.
    if (sr->horizontal == sr->vertical)
      VantorDebug::LogError(sr->gameObject()->name() + "Error ScrollRect Dicretion Config. ", gameObject());
    // The grid places its cards by cellSize, so it has to match the w and h used in the sums
    // below.
    grid->cellSize = {w, h};
    glm::vec2 parentSize = RectSize(itemParent ? itemParent.get() : sr->content.get());
    if (sr->horizontal) {  // both ways: as horizontal; neither: as vertical
      int rows = GetMaxElementCount(parentSize.y, h, grid->spacing.y, static_cast<float>(pad.vertical()), showDebugLog);
      // Division rounded up: 7 games in 3 rows give (7 + 2) / 3 = 3 columns, and 0 games give 0.
      int cols = (n + rows - 1) / rows;
      float width = CaculateAdditionLayoutSize(0) +
                    GetMinLayoutSize(cols, w, grid->spacing.x, static_cast<float>(pad.horizontal()));
      // In this direction a line is a column, so rows is the number of cards per line.
      if (limitMinShowAreaSize && width < area.x)
        fillers = CaculateEmptySpaceElement(filler, n, rows, width, area.x, w + grid->spacing.x);
      if (showDebugLog)
        VantorDebug::Log(Format("Grid horizontal. rows:({0}), columns:({1}), width:({2}), emptyCount:({3})", rows,
                                cols, width, fillers), gameObject());
      SetSizeWithCurrentAnchors(0, width);
    } else {
      int cols =
          GetMaxElementCount(parentSize.x, w, grid->spacing.x, static_cast<float>(pad.horizontal()), showDebugLog);
      // Rounded up like the columns above: 10 games in 4 columns give 13 / 4 = 3 rows.
      int rows = (n + cols - 1) / cols;
      float height = CaculateAdditionLayoutSize(1) +
                     GetMinLayoutSize(rows, h, grid->spacing.y, static_cast<float>(pad.vertical()));
      if (limitMinShowAreaSize && height < area.y)
        fillers = CaculateEmptySpaceElement(filler, n, cols, height, area.y, h + grid->spacing.y);
      if (showDebugLog)
        VantorDebug::Log(Format("Grid vertical. columns:({0}), rows:({1}), height:({2}), emptyCount:({3})", cols, rows,
                                height, fillers), gameObject());
      SetSizeWithCurrentAnchors(1, height);
    }
  } else {
    known = false;
  }
  // With another kind of layout group neither the content size nor the fillers are touched.
  if (!known || !minAreaEmptySpaceItemPrefab) return;
  if (showDebugLog) VantorDebug::Log("emptySpaceInfo  requireEmptyCount:" + engine::ToString(fillers), gameObject());
  fillerCount_ = fillers;
  // Called with a count of 0 as well, which is the case once the games cover the visible area.
  MakeItems(minAreaEmptySpaceItems, minAreaEmptySpaceItemPrefab.get(), fillers,
            itemParent ? static_cast<engine::Transform*>(itemParent.get()) : nullptr);
  // Fillers share their parent with the cards. Moving them to the end keeps them behind cards
  // created after them.
  if (fillers >= 1)
    for (auto& f : minAreaEmptySpaceItems)
      if (f) f->SetAsLastSibling();
}

// Finds references that are still empty and leaves assigned ones alone. The order matters: the
// item parent is the first child of the scroll rect's content, and the layout group is read from
// that parent.
void VantorScrollList::GetItems() {
  if (!scrollRect)
    if (auto* sr = gameObject()->GetComponentInChildren<engine::ui::ScrollRect>(true)) scrollRect = sr;
  if (!itemParent && scrollRect && scrollRect->content && scrollRect->content->childCount() > 0)
    itemParent = dynamic_cast<engine::RectTransform*>(scrollRect->content->GetChild(0));
  if (!layoutGroup && itemParent) layoutGroup = itemParent->gameObject()->GetComponent<engine::ui::LayoutGroup>();
}

// ------------------------------------------------------------------ scrolling

engine::ui::Scrollbar* VantorScrollList::scrollbar() const {
  if (!scrollRect) return nullptr;
  // A rect that scrolls both ways is driven by its vertical bar.
  return scrollRect->vertical ? scrollRect->verticalScrollbar.get() : scrollRect->horizontalScrollbar.get();
}

// Moves the bar to value over half a second and does nothing without a bar. The value is not
// clamped here; the other scroll methods pass one from 0 to 1.
void VantorScrollList::ScrollToPosition(float value) {
  engine::ui::Scrollbar* bar = scrollbar();
  if (!bar) return;
  engine::To(bar, [bar] { return bar->value(); }, [bar](float v) { bar->value(v); }, value, 0.5f).SetUpdate(true);
}

void VantorScrollList::ScrollToStart() {
  // With OneToZero the list begins at bar value 1 and ends at 0, so start and end swap.
  ScrollToPosition(scrollbarValueType == ScrollbarValueType::OneToZero ? 1.0f : 0.0f);
}

void VantorScrollList::ScrollToEnd() {
  ScrollToPosition(scrollbarValueType == ScrollbarValueType::OneToZero ? 0.0f : 1.0f);
}

void VantorScrollList::ScrollPageOffset(int pageStep) {
  engine::ui::Scrollbar* bar = scrollbar();
  if (!bar) return;
  float z = bar->size();
  // A handle that covers the whole track has nowhere to go.
  if (z >= 1.0f) return;
  // The handle size is the visible share of the content, and the bar's value spans only the
  // remaining 1 - z. With z = 0.25 a page is 0.25 / 0.75, about 0.33, so three steps cross a
  // content of four pages. A negative pageStep goes back.
  float step = z / (1.0f - z) * pageStep;
  if (scrollbarValueType == ScrollbarValueType::OneToZero) step = -step;
  // Clamped so that a last, partial page stops at the end of the track.
  ScrollToPosition(std::clamp(bar->value() + step, 0.0f, 1.0f));
}

// ------------------------------------------------------------------ fetching

void VantorScrollList_VantorGames::Init() {
  VantorScrollList::Init();
  // One request at a time: a second Init while one is running only refills the cards it has.
  if (RequestInProgress()) {
    VantorDebug::Log("In Requesting", gameObject());
    return;
  }
  auto* m = VantorSystemManagers::Instance();
  if (!m) return;
  engine::Ref<VantorScrollList> self(this);
  // The manager may answer during the call.
  auto r = m->GetVantorGameInfos(gameObject(), [self](const GameList* games) {
    if (self) self->SetInfos(games);
  });
  // A null result leaves the earlier request in place.
  if (r) request = r;
  // The base Init refreshed the flags before this request was made, so they are refreshed again.
  UpdateScrollSizeState();
}

void VantorScrollList_UnVantorGames::Init() {
  VantorScrollList::Init();
  if (RequestInProgress()) {
    VantorDebug::Log("In Requesting", gameObject());
    return;
  }
  auto* m = VantorSystemManagers::Instance();
  if (!m) return;
  // Cleared only after the checks above, so a running request keeps its list. The first page is
  // then appended to an empty one.
  infos.clear();
  engine::Ref<VantorScrollList> self(this);
  auto r = m->GetUnVantorGameInfos(gameObject(), [self](const GameList* games) {
    // Appends where the other list replaces, because later pages arrive through the same kind of
    // callback.
    if (self) self->AddInfos(games);
  }, 0);
  if (r) request = r;
  UpdateScrollSizeState();
}

// Asks for the games after those already held, unless all are loaded or a request is still
// running. The number held is passed where Init passes 0.
void VantorScrollList_UnVantorGames::LoadNextPage() {
  if (!hasLoadAllContent) {
    if (RequestInProgress()) {
      VantorDebug::Log("In Requesting", gameObject());
    } else if (auto* m = VantorSystemManagers::Instance()) {
      engine::Ref<VantorScrollList> self(this);
      auto r = m->GetUnVantorGameInfos(gameObject(), [self](const GameList* games) {
        if (self) self->AddInfos(games);
      }, static_cast<int>(infos.size()));
      if (r) request = r;
    }
  }
  // Runs in every case, so the flags and the content size are refreshed even when nothing was
  // requested.
  UpdateScrollSizeState();
}

}  // namespace VantorSystem

using VantorSystem::VantorScrollList;

// The quoted names are registered separately from the members, so renaming a member does not
// change them. The resource types and the scrollbar direction go through accessor pairs instead of
// plain fields.
KELVOR_REGISTER_AS(VantorSystem::VantorScrollList, "VantorScrollList") {
  r.Field("maxCountLimit", &VantorScrollList::maxCountLimit)
      .Field("showDebugLog", &VantorScrollList::showDebugLog)
      .Field("limitMinShowAreaSize", &VantorScrollList::limitMinShowAreaSize)
      .Field("isOfferWallRewardItem", &VantorScrollList::isOfferWallRewardItem)
      .Field("cullEmptyOfferWallReward", &VantorScrollList::cullEmptyOfferWallReward)
      .Property("resourceTypes", &VantorScrollList::resourceTypes_numbers, &VantorScrollList::resourceTypes_numbers)
      .Field("scrollRect", &VantorScrollList::scrollRect)
      .Property("scrollbarValueType", &VantorScrollList::scrollbarValueType_number, &VantorScrollList::scrollbarValueType_number)
      .Field("itemParent", &VantorScrollList::itemParent)
      .Field("layoutGroup", &VantorScrollList::layoutGroup)
      .Field("itemPrefab", &VantorScrollList::itemPrefab)
      .Field("layoutElementPreset", &VantorScrollList::layoutElementPreset)
      .Field("minAreaEmptySpaceItemPrefab", &VantorScrollList::minAreaEmptySpaceItemPrefab)
      .Field("items", &VantorScrollList::items)
      .Field("minAreaEmptySpaceItems", &VantorScrollList::minAreaEmptySpaceItems)
      .Field("emptyItemFlags", &VantorScrollList::emptyItemFlags)
      .Field("hasItemsFlags", &VantorScrollList::hasItemsFlags)
      .Field("loadingMoreContentFlags", &VantorScrollList::loadingMoreContentFlags)
      .Field("dragToLoadMoreContentFlags", &VantorScrollList::dragToLoadMoreContentFlags)
      .Field("hasLoadAllContentFlags", &VantorScrollList::hasLoadAllContentFlags)
      .Field("additionElements", &VantorScrollList::additionElements)
      .Method("Init", &VantorScrollList::Init)
      .Method("LoadNextPage", &VantorScrollList::LoadNextPage)
      .Method("ScrollToStart", &VantorScrollList::ScrollToStart)
      .Method("ScrollToEnd", &VantorScrollList::ScrollToEnd)
      .Method("ScrollToPosition", &VantorScrollList::ScrollToPosition)
      .Method("ScrollPageOffset", &VantorScrollList::ScrollPageOffset)
      .Method("CaculateScrollContentSize", &VantorScrollList::CaculateScrollContentSize)
      .Method("GetItems", &VantorScrollList::GetItems);
}

// The derived lists get registered names of their own and add no entries here.
KELVOR_REGISTER_AS(VantorSystem::VantorScrollList_VantorGames, "VantorScrollList_VantorGames") {}
KELVOR_REGISTER_AS(VantorSystem::VantorScrollList_UnVantorGames, "VantorScrollList_UnVantorGames") {}
