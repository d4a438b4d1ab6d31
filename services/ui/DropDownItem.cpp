/*
 * Runs a drop-down made of a header, a list of rows copied from itemPrefab, and an optional mask
 * and arrow. Init matches the rows to the entries, lays them out, sets the selection and folds the
 * list. A click climbs from the row to its DropDownItem, which ticks that row and passes its entry
 * to Value; this raises ValueChangeEvent and refreshes the header. Unfolding moves the menu under
 * the root canvas and folding brings it back, so the home position must be recorded before the
 * first move.
 */
#include "services/ui/DropDownItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/runtime/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace {
// Time stamp for the error lines about empty list slots.
std::string Unscaled() { return engine::ToString(engine::Time::unscaledTime()); }
}  // namespace

// ------------------------------------------------------------ a row

void DropDownItemElement::text(const std::string& value) {
  if (elementText) elementText->text(value);
  // The object is renamed along with its label, so a row can be recognised by its entry in the
  // hierarchy.
  gameObject()->name(value);
}

glm::vec2 DropDownItemElement::size() const {
  const engine::RectTransform* r = elementRect();
  return r ? r->rect().size() : glm::vec2(0.0f);
}

void DropDownItemElement::isOn(bool value) {
  // Setting the same state again raises no event. SetToggleWithoutEvent is the way for the list to
  // change rows without telling listeners.
  if (value == _isOn) return;
  _isOn = value;
  ToggleEvent();
}

void DropDownItemElement::ToggleEvent() {
  // Listeners run before the check mark is updated. If one of them changes the state again,
  // UpdateState still shows the final one.
  toggleEvent.Invoke();
  UpdateState();
}

void DropDownItemElement::UpdateState() {
  if (checkImage && checkImage->gameObject()->activeSelf() != _isOn) checkImage->gameObject()->SetActive(_isOn);
}

void DropDownItemElement::OnClick() {
  // The row's list is the nearest drop-down above it.
  for (engine::Transform* t = transform()->parent(); t; t = t->parent()) {
    // Stops at the first drop-down found, so in nested lists the inner one gets the click. A row
    // with none above it ignores the click.
    if (auto* list = t->gameObject()->GetComponent<DropDownItem>()) {
      list->OnElementToggle(this);
      return;
    }
  }
}

// ------------------------------------------------------------ the list

engine::ui::Canvas* DropDownItem::rootCanvas() {
  // Looked up once and kept. The search asks the topmost ancestor first and its children after
  // that; if there is no canvas the next call searches again.
  if (_rootCanvas) return _rootCanvas.get();
  engine::Transform* root = transform();
  while (root->parent()) root = root->parent();
  engine::ui::Canvas* c = root->gameObject()->GetComponent<engine::ui::Canvas>();
  if (!c) c = root->gameObject()->GetComponentInChildren<engine::ui::Canvas>(true);
  _rootCanvas = c;
  return c;
}

void DropDownItem::Value(const std::string& v) {
  std::string taken = v;
  // An entry that isn't in itemList is logged and replaced by emptyValue instead of being stored.
  if (std::find(itemList.begin(), itemList.end(), v) == itemList.end()) {
    engine::Debug::LogError(gameObject()->name() + " didn't have a selection of Value(" + v + ")");
    taken = emptyValue;
  }
  // Picking the current entry again ends here, without an event.
  if (taken == _value) return;
  _value = taken;
  // Listeners run while the header still shows the old text. One that sets another value is fine,
  // because UpdateSelectText reads _value afterwards and shows the last one.
  ValueChangeEvent.Invoke(this);
  UpdateSelectText();
}

void DropDownItem::Init(const std::vector<std::string>& list) {
  // Keeps the current value if the new list has it and takes the first entry otherwise: value "C"
  // with the list "A", "B" becomes "A".
  if (!list.empty() && std::find(list.begin(), list.end(), _value) == list.end()) return Init(list, list.front());
  Init(list, _value);
}

void DropDownItem::Init(const std::vector<std::string>& list, const std::string& selection) {
  itemList = list;
  // The template itself stays hidden; its copies are switched on in UpdateSizeInfo.
  if (itemPrefab) itemPrefab->gameObject()->SetActive(false);
  if (itemButtons.size() != itemList.size()) {
    // Rows destroyed elsewhere are dropped first, so the count below covers live rows only. Then
    // surplus rows go from the end: five rows for three entries lose the last two, and the first
    // three are reused.
    std::erase_if(itemButtons, [](const engine::Ref<DropDownItemElement>& r) { return !r; });
    while (itemButtons.size() > itemList.size()) {
      if (itemButtons.back()) engine::Object::Destroy(itemButtons.back()->gameObject());
      itemButtons.pop_back();
    }
  }
  for (size_t i = 0; i < itemList.size(); ++i) {
    if (i >= itemButtons.size()) {
      // Without a template or a parent no further rows can be made, and the list stays shorter
      // than itemList.
      if (!itemPrefab || !itemButtonRoot) break;
      engine::GameObject* copy = engine::Instantiate(itemPrefab->gameObject(), itemButtonRoot.get(), false);
      copy->transform()->localScale(itemPrefab->transform()->localScale());
      auto* row = copy->GetComponent<DropDownItemElement>();
      // A fresh copy starts unticked and silent; UpdateSelectText ticks the right row later.
      row->SetToggleWithoutEvent(false);
      itemButtons.emplace_back(row);
    }
    itemButtons[i]->text(itemList[i]);
  }
  // Layout has to wait until the rows exist, since UpdateSizeInfo uses their number for the length
  // of the list and places each one.
  CheckAlignElementSize();
  UpdateSizeInfo(direction);
  if (itemButtonRoot) {
    // A fold still running would overwrite the scale set on the next line.
    engine::Tweens::Kill(itemButtonRoot.get());
    itemButtonRoot->localScale(foldFlag ? foldScale : unfoldScale);
  }
  // Storing the selection first makes Value see no change, so filling a list with a valid
  // selection raises no event. An entry missing from the list still becomes emptyValue there and
  // may raise one. As Value then returns early, the header is refreshed separately below.
  _value = selection;
  Value(selection);
  UpdateSelectText();
  ToggleFold(true);
}

void DropDownItem::Init(const std::vector<std::string>& list, const std::string& selection,
                        const std::vector<engine::Ref<DropDownItem>>& lists) {
  for (size_t i = 0; i < lists.size(); ++i) {
    // An empty slot is reported and the remaining drop-downs are still set up.
    if (lists[i]) lists[i]->Init(list, selection);
    else engine::Debug::LogError("Init items Null Element Item At Index " + std::to_string(i) + " -> " + Unscaled());
  }
}

void DropDownItem::AddListener(const std::function<void(DropDownItem*)>& handler,
                               const std::vector<engine::Ref<DropDownItem>>& lists) {
  for (size_t i = 0; i < lists.size(); ++i) {
    if (lists[i]) lists[i]->ValueChangeEvent.AddListener(handler);
    else engine::Debug::LogError("AddListener items Null Element Item At Index " + std::to_string(i) + " -> " + Unscaled());
  }
}

void DropDownItem::OnElementToggle(DropDownItemElement* row) {
  int index = -1;
  for (size_t i = 0; i < itemButtons.size(); ++i)
    if (itemButtons[i].get() == row) index = static_cast<int>(i);
  // Ticks the clicked row and unticks the others, as radio buttons do; a second click on the
  // chosen row leaves it ticked. A row that isn't in this list gives index -1, which unticks them
  // all and selects emptyValue.
  for (size_t i = 0; i < itemButtons.size(); ++i)
    if (itemButtons[i]) itemButtons[i]->SetToggleWithoutEvent(static_cast<int>(i) == index);
  Value(index >= 0 && index < static_cast<int>(itemList.size()) ? itemList[index] : emptyValue);
}

void DropDownItem::UpdateSelectText() {
  if (selectValue && selectValue->elementText) selectValue->elementText->text(_value);
  // Ticks are set again from the value, so a selection made in code marks its row too.
  for (auto& row : itemButtons)
    if (row) row->SetToggleWithoutEvent(row->Equals(_value));
}

void DropDownItem::ToggleFold(bool fold) {
  CheckAlignElementSize();
  // Runs for folding as well. Init ends with a fold, so the first call records the home position
  // while the menu is still in place.
  SetSortOrder(!fold);
  foldFlag = fold;
  if (engine::RectTransform* root = itemButtonRoot.get()) {
    // Stops the previous fold first, so that quick clicks don't leave two tweens pulling the scale
    // in opposite directions.
    engine::Tweens::Kill(root);
    const glm::vec3 target = fold ? foldScale : unfoldScale;
    // The time grows with the distance left. Reversed when the scale is 0.4 away from its target,
    // the tween takes 0.4 of foldTweenTime, which keeps the speed even.
    const float distance = glm::length(root->localScale() - target);
    engine::TweenLocalScale(root, target, foldTweenTime * distance).SetUpdate(true);
    if (auto* group = root->gameObject()->GetComponent<engine::ui::CanvasGroup>()) {
      engine::Tweens::Kill(group);
      engine::Ref<engine::ui::CanvasGroup> g(group);
      const float a = fold ? 0.0f : 1.0f;
      engine::To(
          group, [g] { return g ? g->alpha() : 0.0f; },
          [g](float v) {
            // The group can be destroyed while the tween is running; the Ref then tests false and
            // the step does nothing.
            if (g) g->alpha(v);
          },
          a, foldTweenTime * std::abs(group->alpha() - a))
          .SetUpdate(true);
    }
  }
  if (engine::RectTransform* arrow = foldArrowFlag.get()) {
    engine::Tweens::Kill(arrow);
    const glm::vec3 target = fold ? foldArrowRotation : unfoldArrowRotation;
    const float span = glm::length(foldArrowRotation - unfoldArrowRotation);
    const float distance = glm::length(arrow->localEulerAngles() - target);
    // The share of the full turn still to go sets the time, capped at foldTweenTime: 270 degrees
    // off with a span of 180 gives a factor of 1, not 1.5. If both rotations are equal the span is
    // 0 and the division is skipped.
    const float d = span > 0.0f ? foldTweenTime * std::min(1.0f, distance / span) : 0.0f;
    engine::TweenLocalRotation(arrow, target, d, engine::RotateMode::Fast).SetUpdate(true);
  }
}

void DropDownItem::UpdateSizeInfo(DropDownDirction dir) {
  direction = dir;
  // Example for Down with a header 40 high and three rows of 30: offset y is -40 and interval y is
  // -30, so the rows sit at -40, -70 and -100 and the root is 130 long. Up uses the same numbers
  // with positive signs. Left and Right do this with widths along x.
  const glm::vec2 header = selectValue ? selectValue->size() : glm::vec2(0.0f);
  const glm::vec2 row = itemPrefab ? itemPrefab->size() : glm::vec2(0.0f);
  glm::vec2 anchor{0.5f, 1.0f};
  switch (dir) {
    case DropDownDirction::Up:
      // foldScale is 0 along the list's direction only, so the list shrinks in length and keeps
      // its breadth.
      offset = {0, header.y, 0}, interval = {0, row.y, 0}, foldScale = {1, 0, 1}, anchor = {0.5f, 0.0f};
      break;
    case DropDownDirction::Down:
      offset = {0, -header.y, 0}, interval = {0, -row.y, 0}, foldScale = {1, 0, 1}, anchor = {0.5f, 1.0f};
      break;
    case DropDownDirction::Left:
      offset = {-header.x, 0, 0}, interval = {-row.x, 0, 0}, foldScale = {0, 1, 1}, anchor = {1.0f, 0.5f};
      break;
    case DropDownDirction::Right:
      offset = {header.x, 0, 0}, interval = {row.x, 0, 0}, foldScale = {0, 1, 1}, anchor = {0.0f, 0.5f};
      break;
  }
  const bool vertical = dir == DropDownDirction::Up || dir == DropDownDirction::Down;
  const int axis = vertical ? 1 : 0;
  const float n = static_cast<float>(itemButtons.size());
  // Anchors and pivot share one point, the edge next to the header. Scaling works around the
  // pivot, so the list folds into the header and not into its own middle.
  auto place = [&anchor](engine::RectTransform* r) {
    r->anchorMin(anchor);
    r->anchorMax(anchor);
    r->pivot(anchor);
  };
  if (itemButtonRoot) {
    // Offsets are negative for Down and Left, and a size must not be, hence the absolute value.
    itemButtonRoot->SetSizeWithCurrentAnchors(axis, std::abs(offset[axis] + interval[axis] * n));
    place(itemButtonRoot.get());
    itemButtonRoot->anchoredPosition3D(glm::vec3(0.0f));
  }
  if (itemPrefab) {
    place(itemPrefab->elementRect());
    itemPrefab->elementRect()->anchoredPosition3D(glm::vec3(0.0f));
  }
  for (size_t i = 0; i < itemButtons.size(); ++i) {
    if (!itemButtons[i]) continue;
    engine::RectTransform* r = itemButtons[i]->elementRect();
    place(r);
    r->anchoredPosition3D(offset + interval * static_cast<float>(i));
    // Copies of the hidden template are inactive until this point.
    itemButtons[i]->gameObject()->SetActive(true);
  }
}

void DropDownItem::CheckAlignElementSize() {
  if (!alignElementWithContent || !selectValue) return;
  const bool vertical = direction == DropDownDirction::Up || direction == DropDownDirction::Down;
  // The size across the list is aligned here: the width for Up and Down, the height for Left and
  // Right. UpdateSizeInfo sets the root's other axis.
  const int axis = vertical ? 0 : 1;
  const float size = selectValue->size()[axis];
  if (size == preAlignSizeValue) return;
  if (itemButtonRoot) itemButtonRoot->SetSizeWithCurrentAnchors(axis, size);
  if (itemPrefab) itemPrefab->elementRect()->SetSizeWithCurrentAnchors(axis, size);
  for (auto& row : itemButtons)
    if (row) row->elementRect()->SetSizeWithCurrentAnchors(axis, size);
}

void DropDownItem::SetSortOrder(bool onTop) {
  engine::Transform* mask = menuBgMask.get();
  // A negative index means that the home position has not been recorded yet. It is taken once,
  // because after an unfold the menu may already sit under the canvas.
  if (oldSiblingIndex < 0) {
    oldSiblingIndex = transform()->GetSiblingIndex();
    engine::Transform* parent = transform()->parent();
    oldParent = (mask && parent == mask) ? parent : transform();
  }
  if (mask) mask->gameObject()->SetActive(onTop);
  engine::ui::Canvas* canvas = rootCanvas();
  engine::Transform* menu = menuRoot();
  if (onTop && canvas) {
    if (mask) {
      // The mask goes last first and the menu after it, so the menu ends up behind the mask in
      // sibling order and is drawn over it. Swapped, the mask would cover the rows.
      mask->SetParent(canvas->transform(), true);
      mask->SetAsLastSibling();
    }
    // If the menu is the drop-down itself and there is no mask, nothing is moved.
    if (menu != transform() || mask) {
      if (menu->parent() != canvas->transform()) menu->SetParent(canvas->transform(), true);
      menu->SetAsLastSibling();
    }
  } else if (!onTop) {
    if (mask) {
      mask->SetParent(transform(), true);
      mask->SetAsFirstSibling();
    }
    // A transform can't become its own child, so a menu that is the recorded parent stays where it
    // is, as does one that is already home.
    if (oldParent && menu != oldParent.get() && menu->parent() != oldParent.get()) {
      menu->SetParent(oldParent.get(), true);
      menu->SetSiblingIndex(oldSiblingIndex);
    }
  }
  if (menuBgMask) {
    // The mask's parent may have just changed, so it is stretched again over the whole of the new
    // one: anchors at opposite corners and no offsets.
    menuBgMask->anchorMin({0, 0});
    menuBgMask->anchorMax({1, 1});
    menuBgMask->offsetMin({0, 0});
    menuBgMask->offsetMax({0, 0});
    menuBgMask->anchoredPosition({0, 0});
  }
}

void DropDownItem::Start() {
  if (!AutoInit) return;
  engine::Ref<DropDownItem> self(this);
  // The call is delayed, and the component may be gone by then, so the Ref is tested before Init.
  engine::Tweens::DelayedCall(autoInitDelayTime, [self] {
    if (self) self->Init();
  }).SetTarget(this);
}

KELVOR_REGISTER(DropDownItemElement) {
  r.Field("checkImage", &DropDownItemElement::checkImage)
      .Field("elementText", &DropDownItemElement::elementText)
      .Field("toggleEvent", &DropDownItemElement::toggleEvent);
  // Toggle is overloaded; the cast picks the version without arguments, since the bare name would
  // be ambiguous.
  r.Method("OnClick", &DropDownItemElement::OnClick).Method("Toggle", static_cast<void (DropDownItemElement::*)()>(&DropDownItemElement::Toggle));
}

KELVOR_REGISTER(DropDownItem) {
  engine::RegisterEnum<DropDownItem::DropDownDirction>(
      "DropDownDirction", {{"Up", DropDownItem::DropDownDirction::Up},
                           {"Down", DropDownItem::DropDownDirction::Down},
                           {"Left", DropDownItem::DropDownDirction::Left},
                           {"Right", DropDownItem::DropDownDirction::Right}});
  // foldScale, offset and interval are not listed: UpdateSizeInfo derives them from direction and
  // the measured sizes on each Init.
  r.Field("alignElementWithContent", &DropDownItem::alignElementWithContent)
      .Field("preAlignSizeValue", &DropDownItem::preAlignSizeValue)
      .Field("AutoInit", &DropDownItem::AutoInit)
      .Field("autoInitDelayTime", &DropDownItem::autoInitDelayTime)
      .Field("unfoldScale", &DropDownItem::unfoldScale)
      .Field("direction", &DropDownItem::direction)
      .Field("foldArrowRotation", &DropDownItem::foldArrowRotation)
      .Field("unfoldArrowRotation", &DropDownItem::unfoldArrowRotation)
      .Field("foldArrowFlag", &DropDownItem::foldArrowFlag)
      .Field("selectValue", &DropDownItem::selectValue)
      .Field("itemPrefab", &DropDownItem::itemPrefab)
      .Field("itemButtonRoot", &DropDownItem::itemButtonRoot)
      .Field("menuBgMask", &DropDownItem::menuBgMask)
      .Field("menuRoot", &DropDownItem::_menuRoot)
      .Field("itemList", &DropDownItem::itemList)
      .Field("ValueChangeEvent", &DropDownItem::ValueChangeEvent);
  // As with Toggle above, the casts choose the overloads without arguments.
  r.Method("ToggleFold", static_cast<void (DropDownItem::*)()>(&DropDownItem::ToggleFold))
      .Method("Init", static_cast<void (DropDownItem::*)()>(&DropDownItem::Init));
}
