#pragma once
// Tweens of transforms: position (world or local, all axes or one), scale,
// rotation, look-at, position shake, and the anchored position and size of
// UI rectangles. The transform is the tween's target: Tweens::Kill(transform)
// stops them, and a destroyed transform kills them silently.
#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

Tween TweenPosition(Transform* t, const glm::vec3& end, float duration, bool snapping = false);
Tween TweenPositionX(Transform* t, float end, float duration, bool snapping = false);
Tween TweenPositionY(Transform* t, float end, float duration, bool snapping = false);
Tween TweenPositionZ(Transform* t, float end, float duration, bool snapping = false);
Tween TweenLocalPosition(Transform* t, const glm::vec3& end, float duration, bool snapping = false);
Tween TweenLocalPositionX(Transform* t, float end, float duration, bool snapping = false);
Tween TweenLocalPositionY(Transform* t, float end, float duration, bool snapping = false);
Tween TweenLocalPositionZ(Transform* t, float end, float duration, bool snapping = false);

Tween TweenLocalScale(Transform* t, const glm::vec3& end, float duration);
Tween TweenLocalScale(Transform* t, float end, float duration);  // uniform

// end: Euler angles in degrees (for the additive modes: the angles to add).
Tween TweenRotation(Transform* t, const glm::vec3& end, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotation(Transform* t, const glm::vec3& end, float duration, RotateMode mode = RotateMode::Fast);
// The shortest way to a rotation given as a quaternion.
Tween TweenRotation(Transform* t, const glm::quat& end, float duration);
Tween TweenLocalRotation(Transform* t, const glm::quat& end, float duration);
// Turns the forward axis toward a world point (the shortest way).
Tween TweenLookAt(Transform* t, const glm::vec3& towards, float duration, const glm::vec3& up = glm::vec3(0, 1, 0));

// Shakes the local position around its value at the start: about
// vibrato × duration moves, each turned by 180° ± up to `randomness` degrees
// from the previous direction, scaled per axis by strength, shrinking to 0 at
// the end when fadeOut; ends where it started. Default ease: Linear.
Tween ShakePosition(Transform* t, float duration, const glm::vec3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10, float randomness = 90.0f,
                    bool snapping = false, bool fadeOut = true);

// UI rectangles.
Tween TweenAnchoredPosition(RectTransform* t, const glm::vec2& end, float duration, bool snapping = false);
Tween TweenAnchoredPositionX(RectTransform* t, float end, float duration, bool snapping = false);
Tween TweenAnchoredPositionY(RectTransform* t, float end, float duration, bool snapping = false);
Tween TweenSizeDelta(RectTransform* t, const glm::vec2& end, float duration, bool snapping = false);

}  // namespace engine
