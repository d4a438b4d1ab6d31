// Per-kind start and apply: what each kind of tween reads when it starts and
// writes at a time.
#include "engine/tween/detail/TweenManager.h"

namespace engine::tween_detail {

// Turns a tween's stored state into values on its target. Startup reads the target on the tween's
// first move and derives what Apply needs: a start and change vector, a start and end quaternion,
// or a shake path. Apply maps a time within one pass through loop type and ease to a factor and
// writes the result. Startup must have succeeded before Apply runs. Both return false once they
// have killed the tween, and the caller must then stop.
glm::vec3 Manager::ShakeAt(const std::vector<glm::vec3>& path, float e) {
  if (path.size() < 2) return glm::vec3(0.0f);
  int n = static_cast<int>(path.size()) - 1;
  float s = Maths::Clamp01(e) * static_cast<float>(n);
  // With 11 points, e = 0.25 gives s = 2.5, halfway between points 2 and 3. At e = 1, s equals n;
  // holding k at n - 1 keeps path[k + 1] in range.
  int k = std::min(static_cast<int>(s), n - 1);
  float f = s - static_cast<float>(k);
  return path[k] + (path[k + 1] - path[k]) * f;
}

void Manager::BuildShakePath(TweenData& t) {
  Extra& x = t.X();
  // vibrato counts segments per second: 10 over 0.5 s gives 5 segments and 6 points. There must be
  // at least two, as the first and last points stay zero and only those between carry an offset.
  int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(x.vibrato) * t.duration)));
  x.path.assign(static_cast<size_t>(n) + 1, glm::vec3(0.0f));
  glm::vec3 mask(x.strength.x != 0.0f ? 1.0f : 0.0f, x.strength.y != 0.0f ? 1.0f : 0.0f,
                 x.strength.z != 0.0f ? 1.0f : 0.0f);
  if (mask == glm::vec3(0.0f)) return;
  // Flattens a direction onto the axes that have strength and makes it unit length again. A
  // direction with no part on them falls back to the mask itself.
  auto onAxes = [&](glm::vec3 d) {
    d = Vec::Normalize(d * mask);
    return d == glm::vec3(0.0f) ? Vec::Normalize(mask) : d;
  };
  glm::vec3 dir = onAxes(Random::insideUnitSphere());
  for (int i = 1; i < n; ++i) {
    if (i > 1) {
      // The turn needs an axis at right angles to dir. A random vector parallel to dir gives no
      // cross product, hence the second try with a fixed one.
      glm::vec3 axis = Vec::Normalize(glm::cross(dir, Random::insideUnitSphere()));
      if (axis == glm::vec3(0.0f)) axis = Vec::Normalize(glm::cross(dir, glm::vec3(0.3f, 0.5f, 0.8f)));
      // Around half a turn, so successive points swing to opposite sides; a randomness of 90
      // spreads it from 90 to 270 degrees.
      float angle = 180.0f + Random::Range(-x.randomness, x.randomness);
      dir = onAxes(Quat::AngleAxis(angle, axis) * dir);
    }
    float fade = x.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
    x.path[i] = dir * x.strength * fade;
  }
}

// Kinds that run from start by change, which Startup computes for them in one place. ShakePosition
// reads a start too but follows its path, so it is not among them.
bool Manager::IsVectorKind(TweenKind k) {
  switch (k) {
    case TweenKind::Value:
    case TweenKind::Position:
    case TweenKind::LocalPosition:
    case TweenKind::LocalScale:
    case TweenKind::AnchoredPosition:
    case TweenKind::SizeDelta: return true;
    default: return false;
  }
}

// Reads the start value; false when the tween had to be killed.
bool Manager::Startup(uint32_t i) {
  TweenData& t = pool[i];
  Object* obj = t.target.get();
  Transform* tr = dynamic_cast<Transform*>(obj);
  auto* rt = dynamic_cast<RectTransform*>(obj);
  switch (t.kind) {
    case TweenKind::Value:
      if (t.extra && t.extra->getter) {
        try {
          t.start = t.extra->getter();
        } catch (const std::exception& e) {
          Debug::LogException(Format("Tween getter: {0}", e.what()), obj);
          KillAt(i, false);
          return false;
        }
      }
      break;
    case TweenKind::Position: t.start = glm::vec4(tr->position(), 0.0f); break;
    case TweenKind::LocalPosition:
    case TweenKind::ShakePosition: t.start = glm::vec4(tr->localPosition(), 0.0f); break;
    case TweenKind::LocalScale: t.start = glm::vec4(tr->localScale(), 0.0f); break;
    case TweenKind::AnchoredPosition: t.start = glm::vec4(rt->anchoredPosition(), 0.0f, 0.0f); break;
    case TweenKind::SizeDelta: t.start = glm::vec4(rt->sizeDelta(), 0.0f, 0.0f); break;
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: {
      glm::quat q = t.kind == TweenKind::Rotation ? tr->rotation() : tr->localRotation();
      t.qStart = q;
      glm::vec3 e = QuatToEuler(q);
      glm::vec3 end(t.end);
      switch (t.rotateMode) {
        case RotateMode::Fast: t.qEnd = EulerToQuat(t.relative ? e + end : end); break;
        // Stays in Euler angles so that whole turns survive: from y = 10 to y = 370 the change is
        // 360, while as quaternions both ends would be the same rotation.
        case RotateMode::FastBeyond360:
          t.start = glm::vec4(e, 0.0f);
          t.change = glm::vec4(t.relative ? end : end - e, 0.0f);
          break;
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd: t.change = glm::vec4(end, 0.0f); break;
      }
      return true;
    }
    case TweenKind::RotationQuat:
    case TweenKind::LocalRotationQuat:
      t.qStart = t.kind == TweenKind::RotationQuat ? tr->rotation() : tr->localRotation();
      if (t.relative) t.qEnd = t.qStart * t.qEnd;
      return true;
    case TweenKind::LookAt: {
      t.qStart = tr->rotation();
      glm::vec3 dir = glm::vec3(t.end) - tr->position();
      // The direction is taken once, at the start. An object sitting on the point has none and
      // keeps its rotation.
      t.qEnd = glm::length(dir) > 1e-6f ? Quat::LookRotation(dir, t.X().up) : t.qStart;
      return true;
    }
    case TweenKind::Call:
    case TweenKind::Sequence: return true;
  }
  if (t.kind == TweenKind::ShakePosition) {
    BuildShakePath(t);
    return true;
  }
  if (IsVectorKind(t.kind)) {
    t.change = t.relative ? t.end : t.end - t.start;
    // A zero change holds a component at its start value: with three components and only bit 1 set
    // in the mask, y alone moves.
    for (int c = 0; c < 4; ++c)
      if (!(t.axisMask & (1u << c)) || c >= t.components) t.change[c] = 0.0f;
  }
  return true;
}

// Writes the value at time p of pass loopIdx. False when the tween was killed.
bool Manager::Apply(uint32_t i, int loopIdx, float p) {
  TweenData& t = pool[i];
  Object* obj = t.target.get();
  if (t.hasTarget && !obj) {
    KillAt(i, false);
    return false;
  }
  return Apply(t, i, obj, loopIdx, p);
}

bool Manager::Apply(TweenData& t, uint32_t i, Object* obj, int loopIdx, float p) {
  // A tween without length is at its end at once; on an odd Yoyo pass the mirroring below turns
  // that into the start value.
  float frac = t.duration > 0.0f ? p / t.duration : 1.0f;
  if (t.loopType == LoopType::Yoyo && (loopIdx & 1)) frac = 1.0f - frac;
  const float e = EaseAt(t, frac);
  // Incremental passes stack whole changes: start 0, change 5, loopIdx 2 and e = 0.5 give 5 * 2.5
  // = 12.5.
  const float k = t.loopType == LoopType::Incremental ? static_cast<float>(loopIdx) : 0.0f;
  glm::vec4 v = t.start + t.change * (k + e);
  if (t.snapping) v = glm::round(v);
  switch (t.kind) {
    case TweenKind::Value:
      if (t.extra && t.extra->setter) {
        try {
          t.extra->setter(v);
        } catch (const std::exception& ex) {
          Debug::LogException(Format("Tween setter: {0}", ex.what()), obj);
          KillAt(i, false);
          return false;
        }
      }
      return true;
    case TweenKind::Position: {
      auto* tr = static_cast<Transform*>(obj);
      tr->position(t.axisMask == 0xF ? glm::vec3(v) : Masked(tr->position(), v, t.axisMask));
      return true;
    }
    case TweenKind::LocalPosition: {
      auto* tr = static_cast<Transform*>(obj);
      tr->localPosition(t.axisMask == 0xF ? glm::vec3(v) : Masked(tr->localPosition(), v, t.axisMask));
      return true;
    }
    case TweenKind::LocalScale: static_cast<Transform*>(obj)->localScale(glm::vec3(v)); return true;
    case TweenKind::AnchoredPosition: {
      auto* rt = static_cast<RectTransform*>(obj);
      rt->anchoredPosition(Masked(rt->anchoredPosition(), v, t.axisMask));
      return true;
    }
    case TweenKind::SizeDelta: static_cast<RectTransform*>(obj)->sizeDelta(glm::vec2(v)); return true;
    case TweenKind::ShakePosition: {
      // The offset is added to the position read at startup, not the current one, so it doesn't
      // pile up from frame to frame. v is not used here, so the sum needs its own snapping.
      glm::vec3 pos = glm::vec3(t.start) + ShakeAt(t.extra->path, e);
      if (t.snapping) pos = glm::round(pos);
      static_cast<Transform*>(obj)->localPosition(pos);
      return true;
    }
    case TweenKind::Rotation:
    case TweenKind::LocalRotation:
    case TweenKind::RotationQuat:
    case TweenKind::LocalRotationQuat:
    case TweenKind::LookAt: {
      glm::quat q;
      RotateMode mode = (t.kind == TweenKind::Rotation || t.kind == TweenKind::LocalRotation) ? t.rotateMode
                                                                                              : RotateMode::Fast;
      switch (mode) {
        case RotateMode::Fast: {
          glm::quat from = t.qStart, to = t.qEnd;
          if (k > 0.0f) {
            // Each pass turns on from where the last one ended.
            glm::quat delta = glm::normalize(t.qEnd * glm::inverse(t.qStart));
            // q and -q are the same rotation; the one with w >= 0 turns by at most 180 degrees, so
            // the repeats go the short way.
            if (delta.w < 0.0f) delta = -delta;
            float angle = glm::angle(delta);
            glm::vec3 axis = angle > 1e-6f ? glm::axis(delta) : glm::vec3(0, 1, 0);
            // For a turn of 90 degrees, k = 2 starts the pass at 180 and ends it at 270.
            from = glm::angleAxis(angle * k, axis) * t.qStart;
            to = delta * from;
          }
          q = Slerp(from, to, e);
          break;
        }
        case RotateMode::FastBeyond360: q = EulerToQuat(glm::vec3(v)); break;
        // Multiplied on the left, the turn is about the outer axes; on the right, as below, about
        // the object's own.
        case RotateMode::WorldAxisAdd: q = EulerToQuat(glm::vec3(t.change) * (k + e)) * t.qStart; break;
        case RotateMode::LocalAxisAdd: q = t.qStart * EulerToQuat(glm::vec3(t.change) * (k + e)); break;
      }
      auto* tr = static_cast<Transform*>(obj);
      if (t.kind == TweenKind::Rotation || t.kind == TweenKind::RotationQuat || t.kind == TweenKind::LookAt)
        tr->rotation(q);
      else
        tr->localRotation(q);
      return true;
    }
    case TweenKind::Call:
    case TweenKind::Sequence: return true;
  }
  return true;
}

}  // namespace engine::tween_detail
