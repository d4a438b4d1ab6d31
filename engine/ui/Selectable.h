#pragma once
// Controls: buttons, toggles and toggle groups, sliders, scroll bars and
// input fields. A control reacts while it is active, enabled and
// interactable, and every canvas group above it allows interaction.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

enum class Transition : int { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

struct ColorBlock {
  KELVOR_STRUCT(ColorBlock)
 public:
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color pressedColor{0.78431374f, 0.78431374f, 0.78431374f, 1.0f};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color disabledColor{0.78431374f, 0.78431374f, 0.78431374f, 0.5019608f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  KELVOR_TYPE(Selectable, Behaviour)

 public:
  bool interactable() const { return interactable_; }
  void interactable(bool v);
  Ref<Graphic> targetGraphic;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  // Interactable here and allowed by the canvas groups above.
  bool IsInteractable() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  void Select();
  RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
  // The tint the target graphic shows now (transition ColorTint).
  Color currentTint() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnDisable() override;

 protected:
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
  KELVOR_TYPE(Button, Selectable)

 public:
  UIEvent<> onClick;
  // Clicks the button as a tap would (nothing when it cannot react).
  void Press();
  void OnPointerClick(PointerEventData& e) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  KELVOR_TYPE(Toggle, Selectable)

 public:
  enum class ToggleTransition : int { None = 0, Fade = 1 };
  ToggleTransition toggleTransition = ToggleTransition::Fade;
  Ref<Graphic> graphic;  // the check mark (shown while on)
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void isOn(bool v) { Set(v, true); }
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }
  Ref<ToggleGroup> group() const { return group_; }
  void group(Ref<ToggleGroup> g);

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Internal: the group switches members off.
  void internalSet(bool v, bool sendCallback) { Set(v, sendCallback); }

 private:
  void Set(bool v, bool sendCallback);
  void showGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
  KELVOR_TYPE(ToggleGroup, Behaviour)

 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Turns the other toggles off (with or without their callbacks).
  void NotifyToggleOn(Toggle* t, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Without allowSwitchOff, exactly one registered toggle is on.
  void EnsureValidState();
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

  void Start() override { EnsureValidState(); }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

// Directions of sliders and scroll bars: left-to-right 0, right-to-left 1,
// bottom-to-top 2, top-to-bottom 3.
enum class Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  KELVOR_TYPE(Slider, Selectable)

 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  UIEvent<float> onValueChanged;

  float minValue() const { return minValue_; }
  void minValue(float v);
  float maxValue() const { return maxValue_; }
  void maxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void wholeNumbers(bool v);
  float value() const { return value_; }
  void value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void normalizedValue(float v);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.Use(); }
  void OnEnable() override;

 private:
  void Set(float v, bool send);
  void updateVisuals();
  void updateDrag(const PointerEventData& e);
  float clampValue(float v) const;
  float minValue_ = 0.0f, maxValue_ = 1.0f, value_ = 0.0f;
  bool wholeNumbers_ = false;
};

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
  KELVOR_TYPE(Scrollbar, Selectable)

 public:
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  void value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void size(float s);
  int numberOfSteps() const { return numberOfSteps_; }
  void numberOfSteps(int n);

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.Use(); }
  void OnEnable() override;

 private:
  void Set(float v, bool send);
  void updateVisuals();
  void updateDrag(const PointerEventData& e);
  float value_ = 0.0f, size_ = 0.2f;
  int numberOfSteps_ = 0;
};

class InputField : public Selectable, public IPointerClickHandler {
  KELVOR_TYPE(InputField, Selectable)

 public:
  enum class ContentType : int { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3, Password = 4 };
  enum class LineType : int { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  int characterLimit = 0;  // 0: none
  bool readOnly = false;
  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void text(std::string v) { Set(std::move(v), true); }
  void SetTextWithoutNotify(std::string v) { Set(std::move(v), false); }
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit: onEndEdit with the text when it was focused.
  void DeactivateInputField();
  // Typed characters (UTF-8) while focused: "\b" deletes the last
  // character, "\n" ends a single-line edit. Characters the content type
  // refuses or beyond the limit are dropped.
  void ProcessText(const std::string& typed);

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(std::string v, bool send);
  bool accepts(uint32_t cp, const std::string& current) const;
  void refreshDisplay();
  std::string text_;
  bool focused_ = false;
};

// A drop-down: a list of option texts, one chosen. Headless there is no
// pop-up: Show/Hide keep the expanded state and Choose picks an option.
class Dropdown : public Selectable, public IPointerClickHandler {
  KELVOR_TYPE(Dropdown, Selectable)

 public:
  std::vector<std::string> options;
  Ref<Text> captionText;
  UIEvent<int> onValueChanged;
  // Raised on every pick from the shown list (Choose), also when the picked
  // option is the one already chosen; onValueChanged only follows changes.
  UIEvent<int> onPicked;

  int value() const { return value_; }
  void value(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();
  // Shows the chosen option's text in the caption.
  void RefreshShownValue();
  bool isExpanded() const { return expanded_; }
  void Show();
  void Hide() { expanded_ = false; }
  // Picks an option of the (shown) list, as a tap on it would, and closes it.
  void Choose(int index);

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override { RefreshShownValue(); }
  void OnDisable() override;

 private:
  void Set(int v, bool send);
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace engine::ui
