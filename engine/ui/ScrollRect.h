/*
 * Declares a component that moves a content rectangle in answer to drag, scroll and per-frame
 * callbacks. The private part holds what must outlive a single callback: velocity, drag flags,
 * start positions and the previous state. The per-axis position accessors all come down to one
 * getter and one setter that take an axis index, and listeners follow the position through a
 * public event.
 */
#pragma once
// A scrolling view: the content rectangle moves inside the viewport when
// dragged or scrolled, with optional elastic or clamped edges and inertia.
// Positions are normalised 0..1 per axis (0 left/bottom, 1 right/top).
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  KELVOR_TYPE(ScrollRect, Behaviour)

 public:
  enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second
  float scrollSensitivity = 1.0f;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  UIEvent<glm::vec2> onValueChanged;

  glm::vec2 velocity() const { return velocity_; }
  void velocity(const glm::vec2& v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  // Clears only the velocity; the content keeps its place and a drag in progress keeps its
  // dragging state.
  void StopMovement() { velocity_ = glm::vec2(0.0f); }

  glm::vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void normalizedPosition(const glm::vec2& v);
  // Axis 0 is horizontal and axis 1 vertical, matching the x and y components of glm::vec2.
  float horizontalNormalizedPosition() const { return normalizedAlong(0); }
  void horizontalNormalizedPosition(float v) { setNormalizedAlong(v, 0); }
  float verticalNormalizedPosition() const { return normalizedAlong(1); }
  void verticalNormalizedPosition(float v) { setNormalizedAlong(v, 1); }

  RectTransform* viewRect() const;

  // Runs when a drag becomes possible, before OnBeginDrag, so content still gliding does not carry
  // its old speed into the new gesture.
  void OnInitializePotentialDrag(PointerEventData& e) override { velocity_ = glm::vec2(0.0f); }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // Starts as a zero-sized box at the origin. A min of (-50, 0) and a max of (150, 80) give a size
  // of (200, 80).
  struct Bounds {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
  };
  Bounds viewBounds() const;
  Bounds contentBounds() const;  // in the view's local space, at least the view's size
  glm::vec2 calculateOffset(const glm::vec2& delta) const;
  float normalizedAlong(int axis) const;
  void setNormalizedAlong(float v, int axis);
  void setContentAnchoredPosition(glm::vec2 p);
  void updateScrollbars(const glm::vec2& offset);
  void notifyIfChanged();

  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  bool scrolling_ = false;
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 prevPosition_{0.0f};
  Bounds prevView_, prevContent_;
  // Needed beside the previous values because their zero defaults could also be a genuine position
  // or box.
  bool havePrev_ = false;
  int hListener_ = 0, vListener_ = 0;
  Ref<Scrollbar> hBound_, vBound_;
};

}  // namespace engine::ui
