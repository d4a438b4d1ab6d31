/*
 * Keeps a scene's windows in a stack and decides which of them is shown, hidden, reused or
 * destroyed. A push looks up the registry row, gets an instance, deals with the old top, then
 * places and shows the new window; popping the top shows the window below before hiding the old
 * one. m_stack orders the windows in use, while m_pooledWidgets lists the instances made here,
 * pooled or not. EndWhenHidden must follow Hide, because it replaces the end callback that Hide
 * arms.
 */
#include "ui/Widget/WidgetManager.h"

#include <algorithm>

#include "core/MorlanMethodLibrary.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"

namespace Tavrin::Widget {

using engine::Debug;
using engine::Ref;

namespace {
std::string Now() { return engine::Format("{0}", engine::Time::realtimeSinceStartup()); }
std::string Flag(bool b) { return b ? "True" : "False"; }

void Erase(std::vector<Ref<Widget>>& list, const Widget* w) {
  auto it = std::find_if(list.begin(), list.end(), [w](const Ref<Widget>& r) { return r.get() == w; });
  if (it != list.end()) list.erase(it);
}
}  // namespace

// ------------------------------------------------------------------ set-up

void WidgetManager::Awake() {
  if (!SingletonCreate()) return;
  // A parent set in scene data is kept; the tag is searched only when there is none.
  if (!m_parent) {
    if (engine::GameObject* p = engine::GameObject::FindWithTag("Parent")) m_parent = p->transform();
  }
  if (!m_parent) {
    Debug::LogError("<color=red>Create new tag Parent & assign it to Canvas(parent):</color>", this);
    return;
  }
  if (!m_stack.empty())
    Debug::LogError("m_stack is dirty while <color=red>Create new m_stack:</color> -> " +
                        engine::Format("{0}", engine::Time::time()),
                    this);
  m_stack.clear();
}

WidgetDatabase* WidgetManager::Database() {
  if (!m_database) m_database = engine::Resources::Load<WidgetDatabase>("WidgetDatabase");
  return m_database;
}

const WidgetData* WidgetManager::LookUp(WidgetName id, bool logMissing) {
  WidgetDatabase* db = Database();
  const WidgetData* row = db ? db->Find(id) : nullptr;
  // A missing registry is logged even when the caller asked for silence about a missing row.
  if (!row && (logMissing || !db)) Debug::LogError("Didn't Find Target Widget prefab :" + NameOf(id), this);
  return row;
}

const WidgetData* WidgetManager::GetWidgetData(WidgetName id) { return LookUp(id, false); }

void WidgetManager::ResourceLoad(WidgetName id) {
  if (const WidgetData* row = LookUp(id, true)) engine::Resources::LoadTemplate(row->perfabPath);
}

// Windows can be destroyed from elsewhere, which leaves empty references in the lists. Push and
// the pops call this first because they then use stack entries without a null test.
void WidgetManager::ClearNullItems() {
  MorlanMethod::ClearNullItem(m_stack);
  MorlanMethod::ClearNullItem(m_pooledWidgets);
}

engine::Transform* WidgetManager::TopAvailableParent() {
  // Canvases of destroyed windows are dropped first. The search then goes from the last entry
  // back, so the active canvas pushed most recently wins, and m_parent serves when none is active.
  std::erase_if(additionParent, [](const Ref<engine::ui::CanvasScaler>& s) { return !s; });
  for (auto it = additionParent.rbegin(); it != additionParent.rend(); ++it)
    if ((*it)->gameObject()->activeInHierarchy()) return (*it)->transform();
  return m_parent.get();
}

// ------------------------------------------------------------------ push

Widget* WidgetManager::MakeInstance(WidgetName id, const WidgetData& row) {
  Widget* pooled = GetPooledWidget(id);
  // The list also holds windows that are not pooled, such as one still playing its hide, and those
  // must not be reused. Pushing their id makes a second instance.
  if (pooled && pooled->m_isPool) return pooled;
  engine::GameObject* tmpl = engine::Resources::LoadTemplate(row.perfabPath);
  if (!tmpl) {
    Debug::LogError("WidgetManager.Push: the template \"" + row.perfabPath + "\" of the window " + NameOf(id) +
                        " cannot be loaded",
                    this);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(tmpl);
  Widget* w = go ? go->GetComponent<Widget>() : nullptr;
  if (!w) {
    Debug::LogError("WidgetManager.Push: the template \"" + row.perfabPath + "\" of the window " + NameOf(id) +
                        " has no Widget at its root",
                    this);
    if (go) engine::Object::Destroy(go);
    return nullptr;
  }
  // The row overrides the flags the template carries; m_isPool later decides in EndWhenHidden
  // whether the window survives.
  w->m_isPool = row.PoolOnLoad;
  w->m_id = id;
  w->m_isDialog = row.dialogWidget;
  m_pooledWidgets.emplace_back(w);
  return w;
}

// With the default flags the old top leaves the stack for good: DailyPanel pushed on [ShopPanle,
// TopBar] gives [DailyPanel, TopBar], and a later pop shows TopBar.
Widget* WidgetManager::Push(WidgetName id, bool isPlayHideTween, bool lastActive, bool lastInteractive,
                            bool firstChild, bool isPlayShowTween) {
  if (debugLog) Debug::Log("start Push" + NameOf(id) + " --> Time :" + Now(), this);
  ClearNullItems();
  // A window already on top is returned as it is, without Init, Show or its event.
  if (!m_stack.empty() && m_stack.front()->m_id == id) return m_stack.front().get();

  const WidgetData* row = LookUp(id, true);
  if (!row) return nullptr;
  // Made (or found) before the top is touched, so that a push that cannot
  // produce its window leaves the stack as it was.
  Widget* w = MakeInstance(id, *row);
  if (!w) return nullptr;

  if (!m_stack.empty()) {
    Widget* top = m_stack.front().get();
    // A dialog over a dialog takes the old one off even with lastActive true; in other cases
    // lastActive alone decides.
    const bool takeOff = !lastActive || (row->dialogWidget && top->m_isDialog);
    if (takeOff) top->Hide(isPlayHideTween);
    top->SetInteractable(lastInteractive);
    if (takeOff) {
      m_stack.erase(m_stack.begin());
      if (top != w) EndWhenHidden(top, isPlayHideTween);
    }
  }
  // A pooled window still stacked lower down moves to the top.
  Erase(m_stack, w);

  if (auto* scaler = w->GetComponent<engine::ui::CanvasScaler>()) {
    // At every push, so that the window pushed last is the last entry (an
    // earlier entry of a pooled window may sit below another's).
    additionParent.emplace_back(scaler);
  } else {
    w->transform()->SetParent(TopAvailableParent(), false);
  }
  if (firstChild)
    w->transform()->SetAsFirstSibling();
  else
    w->transform()->SetAsLastSibling();

  // The window enters the stack only after Show, so an OnShow listener that asks for the top does
  // not get this window yet.
  w->Init();
  w->Show(isPlayShowTween);
  m_stack.insert(m_stack.begin(), Ref<Widget>(w));
  return w;
}

Widget* WidgetManager::Push(WidgetName compositieId, WidgetName id, bool isPlayHideTween, bool lastActive,
                            bool lastInteractive, bool firstChild, bool isPlayShowTween) {
  WidgetName target = id;
  // An id with a row of its own is pushed as a window. Without one it is taken as a tab:
  // compositieId ShopPanle with id GoldShopPanel pushes ShopPanle, or finds it on top, and then
  // switches it to GoldShopPanel.
  if (compositieId != WidgetName::None && !GetWidgetData(id)) target = compositieId;
  Widget* w = Push(target, isPlayHideTween, lastActive, lastInteractive, firstChild, isPlayShowTween);
  if (w && target == compositieId && target != id) SwitchTab(w, id, isPlayHideTween, isPlayShowTween);
  return w;
}

Widget* WidgetManager::Push(const WidgetPushData* data) {
  if (!data) return nullptr;
  return Push(data->compositieId, data->id, data->isPlayHideTween, data->lastActive, data->lastInteractive,
              data->firstChild, data->isPlayShowTween);
}

Widget* WidgetManager::SetPushOver(WidgetName id, bool lastActive, bool lastInteractive, bool firstChild) {
  return Push(id, false, lastActive, lastInteractive, firstChild, false);
}

Widget* WidgetManager::PushWidgets(const std::vector<WidgetName>& ids) { return PushWidgets(true, false, false, true, ids); }

Widget* WidgetManager::PushWidgets(bool lastActive, bool isPlayShowTween, const std::vector<WidgetName>& ids) {
  return PushWidgets(lastActive, false, false, isPlayShowTween, ids);
}

Widget* WidgetManager::PushWidgets(bool lastActive, bool lastInteractive, bool firstChild, bool isPlayShowTween,
                                   const std::vector<WidgetName>& ids) {
  Widget* last = nullptr;
  for (size_t i = 0; i < ids.size(); ++i) {
    // For three ids, i + 1 < 3 holds for 0 and 1 and fails for 2, so the last window jumps to its
    // shown state. The result is that of the last push alone; an empty list gives nullptr.
    const bool play = isPlayShowTween && i + 1 < ids.size();
    last = Push(ids[i], false, lastActive, lastInteractive, firstChild, play);
  }
  return last;
}

void WidgetManager::PushWidgets(const std::vector<WidgetPushData>& requests) {
  for (const WidgetPushData& r : requests) Push(&r);
}

// ------------------------------------------------------------------ pop

void WidgetManager::Forget(Widget* w) { Erase(m_pooledWidgets, w); }

// Pooled windows keep the callback armed by Hide, which only deactivates them. For others it is
// replaced by one that destroys the window, so calling this before Hide would lose the destroy.
void WidgetManager::EndWhenHidden(Widget* w, bool hidWithTween) {
  if (w->m_isPool) return;
  UITween* own = w->UITweens();
  if (hidWithTween && own) {
    // Window and manager may both be gone before the tween ends, so the callback holds references
    // that it tests.
    Ref<Widget> ref(w);
    Ref<WidgetManager> self(this);
    own->OverCallBack = [ref, self] {
      Widget* dying = ref.get();
      if (!dying) return;
      if (WidgetManager* m = self.get()) m->Forget(dying);
      dying->DestroyWidget();
    };
    _UITween = own;
  } else {
    Forget(w);
    w->DestroyWidget();
  }
}

// The window below gets a full Show with its event even if it was never hidden, and can play its
// tween only if it is a dialog. The old top is off the stack before its Hide, so OnHide listeners
// see the new top.
void WidgetManager::Pop(bool isPlayShowTween) {
  if (debugLog) Debug::Log("Pop " + Flag(isPlayShowTween) + " -> Time " + Now(), this);
  ClearNullItems();
  if (m_stack.empty()) {
    Debug::Log("<color=red>There is no more Widget in stack:</color> -> " + Now(), this);
    return;
  }
  if (m_stack.size() >= 2) {
    Widget* below = m_stack[1].get();
    below->Show(isPlayShowTween && below->m_isDialog);
    below->SetInteractable(true);
  }
  Widget* top = m_stack.front().get();
  m_stack.erase(m_stack.begin());
  top->Hide(true);
  EndWhenHidden(top, true);
}

int WidgetManager::FindStacked(WidgetName id) {
  ClearNullItems();
  if (m_stack.empty()) {
    Debug::Log("<color=red>There is no more item in stack:</color>", this);
    return -1;
  }
  for (size_t i = 0; i < m_stack.size(); ++i)
    if (m_stack[i]->m_id == id) return static_cast<int>(i);
  Debug::Log("<color=red>There is no Active Widget by this Id:</color> " + NameOf(id), this);
  return -1;
}

void WidgetManager::Pop(WidgetName id, bool isPlayShowTween) {
  if (debugLog) Debug::LogError("Pop " + NameOf(id) + " -> " + Flag(isPlayShowTween) + " -> Time " + Now(), this);
  const int index = FindStacked(id);
  if (index < 0) return;
  Widget* w = m_stack[static_cast<size_t>(index)].get();
  // Only a popped top uncovers the window below it.
  if (index == 0 && m_stack.size() >= 2) {
    Widget* below = m_stack[1].get();
    below->Show(isPlayShowTween && below->m_isDialog);
    below->SetInteractable(true);
  }
  m_stack.erase(m_stack.begin() + index);
  w->Hide(true);
  EndWhenHidden(w, true);
}

// The false only keeps uncovered windows from playing their show tween; each popped one still
// plays its hide.
void WidgetManager::PopAllWidgets() {
  ClearNullItems();
  while (!m_stack.empty()) Pop(false);
}

// Jumps to the hidden state, so there is no tween end to wait for and a window that is not pooled
// is destroyed from this call. The window below gets no Show.
void WidgetManager::SetPopOver(WidgetName id) {
  const int index = FindStacked(id);
  if (index < 0) return;
  Widget* w = m_stack[static_cast<size_t>(index)].get();
  m_stack.erase(m_stack.begin() + index);
  w->Hide(false);
  EndWhenHidden(w, false);
}

// Destroys the windows without Hide, so no OnHide fires from here. The loop runs over a copy so
// that a change to the list during a destroy cannot upset it.
void WidgetManager::UnWindStack() {
  auto all = m_pooledWidgets;
  for (auto& r : all)
    if (Widget* w = r.get()) w->DestroyWidget();
  m_pooledWidgets.clear();
  m_stack.clear();
}

// ------------------------------------------------------------------ queries

Widget* WidgetManager::GetWidget(WidgetName name) const {
  // Empty references are skipped because a const query cannot prune them; with two windows of one
  // id, the one nearer the top is found.
  for (auto& r : m_stack)
    if (r && r->m_id == name) return r.get();
  return nullptr;
}

Widget* WidgetManager::GetWidget(int index) const {
  if (index < 0 || index >= static_cast<int>(m_stack.size())) return nullptr;
  return m_stack[static_cast<size_t>(index)].get();
}

// Also true when the id is the current tab of the top window; CheckWidget compares window ids
// only.
bool WidgetManager::CheckTopWidget(WidgetName id) const {
  Widget* top = GetTopWidget();
  if (!top) return false;
  return top->m_id == id || top->CurrentTabIs(id);
}

bool WidgetManager::CheckWidget(WidgetName id) const { return GetWidget(id) != nullptr; }

void WidgetManager::UpdateWidget(WidgetName name) {
  if (Widget* w = GetWidget(name)) w->UpdateWidget();
}

Widget* WidgetManager::GetPooledWidget(WidgetName name) const {
  for (auto& r : m_pooledWidgets)
    if (r && r->m_id == name) return r.get();
  return nullptr;
}

void WidgetManager::SwitchTab(Widget* w, WidgetName tab, bool isPlayHideTween, bool isPlayShowTween) {
  w->ChangeToTab(tab, isPlayHideTween, isPlayShowTween);
}

}  // namespace Tavrin::Widget

KELVOR_REGISTER_AS(Tavrin::Widget::WidgetManager, "WidgetManager") {
  using T = Tavrin::Widget::WidgetManager;
  // Pop and Push are overloaded, so the bound names lead to PopTop and PushById, which fix the
  // remaining flags.
  r.Field("debugLog", &T::debugLog)
      .Field("m_parent", &T::m_parent)
      .Field("additionParent", &T::additionParent)
      .Field("m_stack", &T::m_stack)
      .Field("m_pooledWidgets", &T::m_pooledWidgets)
      .Method("Pop", &T::PopTop)
      .Method("PopAllWidgets", &T::PopAllWidgets)
      .Method("UnWindStack", &T::UnWindStack)
      .Method("ClearNullItems", &T::ClearNullItems)
      .Method("Push", &T::PushById);
}
