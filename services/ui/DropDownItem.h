#pragma once
// A small drop-down list: a header that shows the selected text, an arrow,
// and rows that unfold from the header in one of four directions with a
// scale, fade and arrow tween. Its value is a text, one of its entries or
// empty. Helpers fill it with the names of an enumeration and read the
// choice back as a value of it (an optional: empty when the value is no
// name of the enumeration).
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

class DropDownItem;

// One row: a toggle-like line of text with a check mark.
class DropDownItemElement : public engine::Behaviour {
  KELVOR_TYPE(DropDownItemElement, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Image> checkImage;
  engine::Ref<engine::ui::Text> elementText;
  engine::ui::UIEvent<> toggleEvent;

  std::string text() const { return elementText ? elementText->text() : std::string(); }
  void text(const std::string& value);
  glm::vec2 size() const;
  engine::RectTransform* elementRect() const { return gameObject()->rectTransform(); }
  bool isOn() const { return _isOn; }
  void isOn(bool value);
  void ToggleEvent();
  void UpdateState();
  void Toggle() {
    _isOn = !_isOn;
    ToggleEvent();
  }
  void Toggle(bool flag) {
    if (flag != _isOn) _isOn = flag, ToggleEvent();
  }
  void SetToggleWithoutEvent(bool flag) {
    _isOn = flag;
    UpdateState();
  }
  bool Equals(const std::string& t) const { return text() == t; }
  bool Equals(const DropDownItemElement* row) const { return row && text() == row->text(); }
  // The row's own click (bound in the template).
  void OnClick();

 private:
  bool _isOn = true;
};

class DropDownItem : public engine::Behaviour {
  KELVOR_TYPE(DropDownItem, engine::Behaviour)

 public:
  enum class DropDownDirction : int { Up = 0, Down = 1, Left = 2, Right = 3 };
  static inline const std::string emptyValue;
  static constexpr float foldTweenTime = 0.5f;

  bool alignElementWithContent = true;
  float preAlignSizeValue = -1.0f;
  bool AutoInit = false;
  float autoInitDelayTime = 0.0f;
  bool foldFlag = true;
  glm::vec3 foldScale{1.0f, 0.0f, 1.0f};
  glm::vec3 unfoldScale{1.0f, 1.0f, 1.0f};
  DropDownDirction direction = DropDownDirction::Down;
  glm::vec3 foldArrowRotation{0.0f, 0.0f, 90.0f};
  glm::vec3 unfoldArrowRotation{0.0f};
  engine::Ref<engine::RectTransform> foldArrowFlag;
  engine::Ref<DropDownItemElement> selectValue;
  engine::Ref<DropDownItemElement> itemPrefab;
  engine::Ref<engine::RectTransform> itemButtonRoot;
  engine::Ref<engine::RectTransform> menuBgMask;
  engine::Ref<engine::Transform> _menuRoot;
  glm::vec3 offset{0.0f};
  glm::vec3 interval{0.0f};
  std::vector<std::string> itemList;
  std::vector<engine::Ref<DropDownItemElement>> itemButtons;
  engine::ui::UIEvent<DropDownItem*> ValueChangeEvent;
  int oldSiblingIndex = -1;
  engine::Ref<engine::Transform> oldParent;

  engine::Transform* menuRoot() const { return _menuRoot ? _menuRoot.get() : transform(); }
  engine::ui::Canvas* rootCanvas();
  const std::string& Value() const { return _value; }
  void Value(const std::string& v);

  void Init() { Init(itemList); }
  void Init(const std::vector<std::string>& list);
  void InitSelection(const std::string& selection) { Init(itemList, selection); }
  void Init(const std::vector<std::string>& list, const std::string& selection);
  static void Init(const std::vector<std::string>& list, const std::string& selection,
                   const std::vector<engine::Ref<DropDownItem>>& lists);
  static void AddListener(const std::function<void(DropDownItem*)>& handler,
                          const std::vector<engine::Ref<DropDownItem>>& lists);
  void ToggleFold() { ToggleFold(!foldFlag); }
  void ToggleFold(bool fold);
  void OnElementToggle(DropDownItemElement* row);
  void UpdateSelectText();
  void UpdateSizeInfo() { UpdateSizeInfo(direction); }
  void UpdateSizeInfo(DropDownDirction dir);
  void CheckAlignElementSize();
  void SetSortOrder(bool onTop);

  // ---- enumerations (registered by name)
  template <class E>
  static std::vector<std::string> GetEnumStringList();
  template <class E>
  void InitEnum(E selection) {
    Init(GetEnumStringList<E>(), engine::EnumName(selection));
  }
  template <class E>
  static void InitEnum(E selection, const std::vector<engine::Ref<DropDownItem>>& lists) {
    Init(GetEnumStringList<E>(), engine::EnumName(selection), lists);
  }
  template <class E>
  static void InitEnum(const std::vector<E>& entries, E selection, const std::vector<engine::Ref<DropDownItem>>& lists) {
    std::vector<std::string> names;
    for (E e : entries) names.push_back(engine::EnumName(e));
    Init(names, engine::EnumName(selection), lists);
  }
  // The value as a member of E; empty for an empty value or a name E lacks.
  template <class E>
  std::optional<E> GetEnumValue() const {
    return engine::EnumParse<E>(_value);
  }
  template <class E>
  bool TryGetEnumValue(E& value) const;

  void Start() override;

 private:
  std::string _value;
  engine::Ref<engine::ui::Canvas> _rootCanvas;
};

template <class E>
std::vector<std::string> DropDownItem::GetEnumStringList() {
  std::vector<std::string> out;
  if (const engine::EnumInfo* info = engine::EnumRegistry::Find(typeid(E))) {
    auto members = info->members;
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (auto& m : members) out.push_back(m.first);
  }
  return out;
}

template <class E>
bool DropDownItem::TryGetEnumValue(E& value) const {
  if (auto v = GetEnumValue<E>()) {
    value = *v;
    return true;
  }
  const engine::EnumInfo* info = engine::EnumRegistry::Find(typeid(E));
  engine::Debug::LogError("Parse Value(" + _value + ") to  EnumType(" + (info ? info->name : std::string("?")) +
                          ") Exception :" + (_value.empty() ? "the value is empty" : "no member of that name"));
  return false;
}
