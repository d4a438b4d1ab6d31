/*
 * Polls the window stack and switches lists of objects between two looks when the answer changes.
 * Each Update runs CheckState, which compares CheckAvailable with the last applied flag and calls
 * SetState on a difference. SetState then toggles, scales and moves the listed items.
 */
#include "ui/StackButtons/WidgetConflictDetect.h"

#include "ui/Panels/WidgetConflictTopBar.h"
#include "ui/Widget/WidgetManager.h"

using Tavrin::Widget::WidgetManager;
using Tavrin::Widget::WidgetName;

bool WidgetConflictDetect::CheckIsTargetWidgetState(WidgetName id, bool requireTopWidget) {
  WidgetManager* m = WidgetManager::Instance();
  // Without a manager no window counts as present, so the component reports itself available.
  if (!m) return false;
  // With requireTopWidget false, a window lower in the stack conflicts too.
  return m->CheckTopWidget(id) || (!requireTopWidget && m->GetWidget(id) != nullptr);
}

bool WidgetConflictDetect::CheckWidgetContainInList(const std::vector<WidgetName>& ids, bool requireTopWidget) {
  for (WidgetName id : ids)
    if (CheckIsTargetWidgetState(id, requireTopWidget)) return true;
  // An empty list ends here, which means no conflict.
  return false;
}

bool WidgetConflictDetect::CheckAvailable() const { return !CheckWidgetContainInList(conflictWidgets, requireTopWidget); }

// Applies the look at once without touching the two flags. As preStateFlag starts true, a conflict
// at the start makes the first CheckState apply the unavailable look once more, while an available
// start causes no second call.
void WidgetConflictDetect::Start() { SetState(CheckAvailable()); }

void WidgetConflictDetect::CheckState() {
  stateFlag = CheckAvailable();
  // Acting only on a change means that scales and positions set by other code last until the next
  // switch.
  if (stateFlag != preStateFlag) {
    preStateFlag = stateFlag;
    SetState(stateFlag);
  }
}

void WidgetConflictDetect::SetState(bool flag) {
  WidgetConflictTopBar::ToggleOjectActive(setActiveItems, flag);
  // The second list gets the opposite flag, so its objects show exactly while the first list's are
  // hidden.
  WidgetConflictTopBar::ToggleOjectActive(setInverseActiveItems, !flag);
  SetScale(flag ? availableStateScale : unAvailableStateScale);
  SetPosition(flag ? availableStatePosition : unAvailableStatePosition);
}

void WidgetConflictDetect::SetScale(const glm::vec3& scale) {
  for (auto& r : scaleItems)
    if (r) r->localScale(scale);
}

void WidgetConflictDetect::SetPosition(const glm::vec3& position) {
  for (auto& r : positionItems)
    if (r) r->anchoredPosition3D(position);
}

KELVOR_REGISTER(WidgetConflictDetect) {
  using T = WidgetConflictDetect;
  r.Field("stateFlag", &T::stateFlag)
      .Field("preStateFlag", &T::preStateFlag)
      .Field("setActiveItems", &T::setActiveItems)
      .Field("setInverseActiveItems", &T::setInverseActiveItems)
      .Field("scaleItems", &T::scaleItems)
      .Field("availableStateScale", &T::availableStateScale)
      .Field("unAvailableStateScale", &T::unAvailableStateScale)
      .Field("positionItems", &T::positionItems)
      .Field("availableStatePosition", &T::availableStatePosition)
      .Field("unAvailableStatePosition", &T::unAvailableStatePosition)
      .Field("requireTopWidget", &T::requireTopWidget)
      .Field("conflictWidgets", &T::conflictWidgets)
      .Method("CheckState", &T::CheckState)
      .MethodFn("SetState", [](T& t, const engine::MethodArg* a) {
        // With no argument the current stateFlag is applied again; an argument that does not
        // convert to bool is refused by returning false.
        if (a && !a->empty()) {
          auto v = a->As<bool>();
          if (!v) return false;
          t.SetState(*v);
        } else {
          t.SetState();
        }
        return true;
      });
}
