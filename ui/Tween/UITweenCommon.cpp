/*
 * Reads, sets and tweens the part of an object that a common kind stands for: its transform, its
 * rect, or a tinted graphic or sprite. The kind picks the part and Pick chooses one of the three
 * stored values for the requested state. HasCommonPart is the gate: MakeCommonTween uses the rect
 * it looks up without a test of its own, so ask the gate first. Applying a state, by contrast,
 * skips a missing rect or tinted part quietly.
 */
#include "ui/Tween/UITweenCommon.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"

// The cache is filled on first use and looked up again whenever it is empty, so a rect that was
// missing on one call can still be found on a later one.
engine::RectTransform* UITweenCommon::GetRectTrandform() {
  if (!rectTransform) rectTransform = gameObject()->rectTransform();
  return rectTransform.get();
}
engine::ui::Graphic* UITweenCommon::GetImage() {
  if (!image) image = GetComponent<engine::ui::Graphic>();
  return image.get();
}
engine::SpriteRenderer* UITweenCommon::GetSpriteRender() {
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
  return spriteRenderer.get();
}

bool UITweenCommon::HasCommonPart(Kind k, std::string* missing) {
  auto need = [&](bool ok, const char* what) {
    if (!ok && missing) *missing = what;
    return ok;
  };
  switch (k) {
    // With isTransfromPosition set, the local position is animated and no rect is needed, so the
    // lookup is not even made.
    case Kind::Position: return need(isTransfromPosition || GetRectTrandform(), "UI rect");
    case Kind::Scale:
    case Kind::Rotate: return true;
    case Kind::RectSize: return need(GetRectTrandform() != nullptr, "UI rect");
    case Kind::Color:
      return isSprite ? need(GetSpriteRender() != nullptr, "sprite renderer")
                      : need(GetImage() != nullptr, "UI graphic");
  }
  // Reached by a number outside the enum, which a caller can produce by casting its own kind to
  // Kind.
  return need(false, "valid tween kind");
}

engine::Object* UITweenCommon::CommonPartObject(Kind k) {
  if (k == Kind::Color)
    return isSprite ? static_cast<engine::Object*>(GetSpriteRender()) : static_cast<engine::Object*>(GetImage());
  return transform();
}

void UITweenCommon::SetColorOfPart(const engine::Color& c) {
  if (isSprite) {
    if (engine::SpriteRenderer* s = GetSpriteRender()) s->color = c;
  } else if (engine::ui::Graphic* g = GetImage()) {
    g->color(c);
  }
}

engine::Color UITweenCommon::ColorOfPart() {
  if (isSprite) {
    engine::SpriteRenderer* s = GetSpriteRender();
    // Clear stands in for a missing part, so the answer alone cannot tell a missing part from a
    // fully transparent one.
    return s ? s->color : engine::Color::clear();
  }
  engine::ui::Graphic* g = GetImage();
  return g ? g->color() : engine::Color::clear();
}

void UITweenCommon::ApplyCommonState(Kind k, State s) {
  switch (k) {
    case Kind::Position: {
      const glm::vec3& v = Pick(s, showStartPosition, showTargetPosition, hidePosition);
      if (isTransfromPosition)
        transform()->localPosition(v);
      else if (auto* rt = GetRectTrandform())
        rt->anchoredPosition3D(v);
      break;
    }
    case Kind::Scale: transform()->localScale(Pick(s, showStartScale, showTargetScale, hideScale)); break;
    case Kind::Rotate: transform()->localEulerAngles(Pick(s, showStartAngle, showTargetAngle, hideAngle)); break;
    case Kind::RectSize:
      if (auto* rt = GetRectTrandform()) rt->sizeDelta(Pick(s, showStartSize, showTargetSize, hideSize));
      break;
    case Kind::Color: SetColorOfPart(Pick(s, showStartColor, showTargetColor, hideColor)); break;
  }
}

engine::Tween UITweenCommon::MakeCommonTween(Kind k, State s, float d, std::function<bool()> partGone) {
  switch (k) {
    case Kind::Position: {
      glm::vec3 end = Pick(s, showStartPosition, showTargetPosition, hidePosition);
      // The same stored vector is read either as a local position or as an anchored position,
      // depending on isTransfromPosition. The two settings therefore have to change together.
      if (isTransfromPosition) return engine::TweenLocalPosition(transform(), end, d);
      engine::RectTransform* rt = GetRectTrandform();
      return engine::To(
          rt, [rt] { return rt->anchoredPosition3D(); }, [rt](glm::vec3 v) { rt->anchoredPosition3D(v); }, end, d);
    }
    case Kind::Scale: return engine::TweenLocalScale(transform(), Pick(s, showStartScale, showTargetScale, hideScale), d);
    case Kind::Rotate:
      return engine::TweenLocalRotation(transform(), Pick(s, showStartAngle, showTargetAngle, hideAngle), d,
                                        engine::RotateMode::Fast);
    case Kind::RectSize:
      return engine::TweenSizeDelta(GetRectTrandform(), Pick(s, showStartSize, showTargetSize, hideSize), d);
    case Kind::Color: {
      // Runs on this component (so it ends with it), carries the tinted part
      // as its id (so a jump, or anyone stopping the part's tweens, stops it).
      engine::Object* part = CommonPartObject(k);
      engine::Tween t = engine::To(
          this, [this] { return ColorOfPart().vec(); },
          [this, partGone = std::move(partGone)](glm::vec4 c) {
            if (!partGone || !partGone()) SetColorOfPart(engine::Color(c));
          },
          Pick(s, showStartColor, showTargetColor, hideColor).vec(), d);
      // The id is needed because the tween's target is this component: stopping tweens by the
      // graphic or sprite would not find it otherwise.
      if (part) t.SetId(part);
      return t;
    }
  }
  return {};
}
