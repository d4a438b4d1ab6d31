#pragma once
// The window stack of a scene (index 0 is the top). Windows are made from
// the templates that the registry "WidgetDatabase" names by window id, placed
// under the scene's window parent (or kept on a canvas of their own), shown
// with their tweens and popped again. A pooled window is kept after its pop
// and reused by the next push of its id; any other window is destroyed when
// its hide ends. A dialog pushed over a dialog replaces it. The stack is a
// scene object of each scene that uses windows; code never creates one.
//
// Where it is stricter than a plain reading of its rules, and who owns and
// destroys windows: ui/README.md.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/Widget/Widget.h"
#include "ui/Widget/WidgetDatabase.h"
#include "ui/Widget/WidgetPushData.h"
#include "ui/Widget/wSingleton.h"

namespace Tavrin::Widget {

class WidgetManager : public wSingleton<WidgetManager> {
  KELVOR_TYPE(WidgetManager, engine::Behaviour)

 public:
  bool debugLog = false;
  engine::Ref<engine::Transform> m_parent;
  std::vector<engine::Ref<engine::ui::CanvasScaler>> additionParent;
  std::vector<engine::Ref<Widget>> m_stack;
  std::vector<engine::Ref<Widget>> m_pooledWidgets;
  engine::Ref<UITween> _UITween;
  // The registry; loaded on first use (not owned: the resource cache keeps it).
  WidgetDatabase* m_database = nullptr;

  // ---- push
  Widget* Push(WidgetName id, bool isPlayHideTween = true, bool lastActive = false, bool lastInteractive = false,
               bool firstChild = false, bool isPlayShowTween = true);
  Widget* Push(WidgetName compositieId, WidgetName id, bool isPlayHideTween, bool lastActive, bool lastInteractive,
               bool firstChild, bool isPlayShowTween);
  Widget* Push(const WidgetPushData* data);
  Widget* SetPushOver(WidgetName id, bool lastActive, bool lastInteractive, bool firstChild);
  Widget* PushWidgets(const std::vector<WidgetName>& ids);
  Widget* PushWidgets(bool lastActive, bool isPlayShowTween, const std::vector<WidgetName>& ids);
  Widget* PushWidgets(bool lastActive, bool lastInteractive, bool firstChild, bool isPlayShowTween,
                      const std::vector<WidgetName>& ids);
  void PushWidgets(const std::vector<WidgetPushData>& requests);

  // ---- pop
  void Pop(bool isPlayShowTween);
  void Pop(WidgetName id, bool isPlayShowTween);
  void PopAllWidgets();
  void SetPopOver(WidgetName id);
  void UnWindStack();
  void ClearNullItems();

  // ---- queries
  int nowStackSize() const { return static_cast<int>(m_stack.size()); }
  Widget* GetWidget(WidgetName name) const;
  Widget* GetWidget(int index) const;
  Widget* GetTopWidget() const { return GetWidget(0); }
  bool CheckTopWidget(WidgetName id) const;
  bool CheckWidget(WidgetName id) const;
  void UpdateWidget(WidgetName name);
  Widget* GetPooledWidget(WidgetName name) const;
  const WidgetData* GetWidgetData(WidgetName id);
  void ResourceLoad(WidgetName id);
  WidgetDatabase* Database();
  engine::Transform* TopAvailableParent();

  // The creation step: the singleton rule, the window parent, a fresh stack.
  void Awake() override;

  // Handlers for buttons bound in scene data.
  void PopTop() { Pop(true); }
  void PushById(int id) { Push(static_cast<WidgetName>(id), true, false, false, false, true); }

 private:
  const WidgetData* LookUp(WidgetName id, bool logMissing);
  // The instance of a push: a pooled one, or a new one from the template;
  // nullptr (logged) when none can be made.
  Widget* MakeInstance(WidgetName id, const WidgetData& row);
  // Ends a window that leaves the stack: pooled ones stay, others are
  // destroyed at the end of their hide (at once without an own tween).
  void EndWhenHidden(Widget* w, bool hidWithTween);
  void Forget(Widget* w);
  // The stack index of the first window with id; -1 (logged) when the stack
  // is empty or does not hold it.
  int FindStacked(WidgetName id);
  void SwitchTab(Widget* w, WidgetName tab, bool isPlayHideTween, bool isPlayShowTween);
};

}  // namespace Tavrin::Widget
