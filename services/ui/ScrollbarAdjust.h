#pragma once
// A scrollbar handle that is easier to use with a finger: the real handle is
// made invisible, a centred copy of it is drawn and dragged instead, and a
// transparent, thicker copy of the bar takes the touches. The copy follows
// the bar's value while untouched and sets it while dragged. A bar whose
// handle fills it (size 1) has no travel: the value stays where it is.
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

class ScrollbarAdjust : public engine::Behaviour,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler {
  KELVOR_TYPE(ScrollbarAdjust, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Scrollbar> scrollbar;
  engine::Ref<engine::ui::ScrollRect> scrollRect;  // not used
  engine::Ref<engine::RectTransform> scrollBarRect;
  engine::Ref<engine::RectTransform> handle;
  engine::Ref<engine::RectTransform> targetCloneHandle;
  glm::vec2 targetAnchorPosition{0.0f};
  engine::Ref<engine::RectTransform> expandArea;
  float expandScrollBarAreaValue = 1.0f;
  bool drag = false;

  bool horizontal() const;
  bool reversed() const;
  float barLength() const;
  float OffsetPercent() const;
  // The value for a clone offset; the current value when the bar has no travel.
  float OffsetValue(float offset, float length) const;
  float MaxOffsetValue() const;
  void UpDateScrollRect() {}
  void CloneHandle();
  void SetExpandArea();
  void SetAnchor();
  void AdjustRect();
  void AdjustScrollValue();
  void ClampHandle();
  void MoveToPointer(const glm::vec2& screen);

  void Awake() override;
  void Start() override { CloneHandle(); }
  void Update() override {
    if (drag) AdjustScrollValue();
    else AdjustRect();
  }
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override { MoveToPointer(e.position); }
  void OnEndDrag(engine::ui::PointerEventData& e) override { MoveToPointer(e.position); }
};
