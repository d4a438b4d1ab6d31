#pragma once
// Canvases (the roots of UI hierarchies), their scaler and canvas groups.
//
// A root canvas in screen space (overlay or camera) covers the screen: its
// rectangle is the screen size divided by the scale factor, its scale is the
// scale factor, and it sits so that world x/y of every element below it are
// screen pixels (origin bottom-left). Headless, a camera canvas behaves like
// an overlay one drawn under all overlays; a world-space canvas keeps its own
// pose and its world x/y are taken as screen pixels.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace engine::ui {

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
  KELVOR_TYPE(Canvas, Behaviour)

 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // A nested canvas with its own sorting order (else it draws with its parent).
  bool overrideSorting = false;
  bool pixelPerfect = false;
  float planeDistance = 100.0f;
  float referencePixelsPerUnit = 100.0f;
  Ref<Component> worldCamera;

  float scaleFactor() const { return scaleFactor_; }
  // Refused (kept) when not finite or <= 0.
  void scaleFactor(float s);

  RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
  // The nearest enabled canvas above this one, or null.
  Canvas* parentCanvas() const;
  bool isRootCanvas() const { return parentCanvas() == nullptr; }
  Canvas* rootCanvas() const;
  // True for a root canvas and a nested one with overrideSorting: it is a
  // separate layer of the raycast order.
  bool isSortingRoot() const { return isRootCanvas() || overrideSorting; }
  // Order of layers, front first: overlays above camera canvases, higher
  // sortingOrder in front, later-enabled in front among equals.
  bool InFrontOf(const Canvas& other) const;

  // Fits a root screen-space canvas to the screen (and its scaler).
  void Fit();

  // Re-fits every canvas and runs the layouts. Runs once a frame on its own
  // (late update); call it when a layout must be current at once.
  static void ForceUpdateCanvases();
  // Enabled canvases in the order they were enabled.
  static const std::vector<Canvas*>& All();
  // The enabled canvas that an object belongs to (nearest above it), or null.
  static Canvas* Of(const GameObject* go);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

  uint64_t internalEnableSerial() const { return enableSerial_; }

 private:
  float scaleFactor_ = 1.0f;
  uint64_t enableSerial_ = 0;
  unsigned fittedScreen_ = 0;
  size_t registryIndex_ = SIZE_MAX;  // where it sits in the list of enabled canvases (checked before use)
  friend struct CanvasRegistryAccess;
};

enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Sets the canvas scale factor from the screen size.
class CanvasScaler : public Behaviour {
  KELVOR_TYPE(CanvasScaler, Behaviour)

 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;  // ConstantPixelSize
  glm::vec2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;  // 0 width, 1 height
  float referencePixelsPerUnit = 100.0f;
  float fallbackScreenDPI = 96.0f;
  float defaultSpriteDPI = 96.0f;

  // The scale factor for a screen of this size (always finite and > 0).
  float ComputeScaleFactor(glm::vec2 screen, float dpi) const;
  void Apply();  // sets its canvas's scale factor

  void OnEnable() override;
  void Update() override;
};

// Alpha and interaction for a subtree. Nested groups multiply their alpha
// and combine (AND) interactable and blocksRaycasts, up to a group with
// ignoreParentGroups.
class CanvasGroup : public Behaviour {
  KELVOR_TYPE(CanvasGroup, Behaviour)

 public:
  float alpha() const { return alpha_; }
  void alpha(float a);  // clamped to 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined values of the groups on and above an object.
  static float EffectiveAlpha(const GameObject* go);
  static bool AllowsInteraction(const GameObject* go);
  static bool AllowsRaycasts(const GameObject* go);

 private:
  float alpha_ = 1.0f;
};

// Screen and rectangle helpers (screen pixels, origin bottom-left).
class RectTransformUtility {
 public:
  // Screen pixels <-> world for a UI element (through its canvas).
  static glm::vec2 WorldToScreenPoint(const glm::vec3& world) { return glm::vec2(world); }
  static bool RectangleContainsScreenPoint(const RectTransform* rt, const glm::vec2& screen);
  // The screen point in the rectangle's local space; false when the
  // rectangle is degenerate (zero scale).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, const glm::vec2& screen, glm::vec2& local);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rt, const glm::vec2& screen, glm::vec3& world);
  // Places a child of a rectangle at an edge inset with a size, as the
  // layouts do: edge 0 left, 1 right, 2 top, 3 bottom.
  static void SetInsetAndSizeFromParentEdge(RectTransform* rt, int edge, float inset, float size);
};

}  // namespace engine::ui
