/*
 * Runs a fade as a coroutine on an object made from the FadeCanvas template. The static entry
 * points refuse to start while `single` is set, then let Create build the object, store their
 * parameters in it and start Run. Run fades in, acts while the screen is covered, holds, fades out
 * and destroys its own object. FadeTo does both fades, with a tween that ignores the time scale.
 */
#include "core/SceneFlow/FadeEffect.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Scene.h"
#include "engine/tween/Tween.h"

engine::Ref<FadeEffect> FadeEffect::single;
std::string FadeEffect::LastSceneName;

KELVOR_REGISTER(FadeEffect) {
  r.Field("fader", &FadeEffect::fader)
      .Field("mobj", &FadeEffect::mobj)
      .Field("mfun", &FadeEffect::mfun)
      .Field("ftime", &FadeEffect::ftime)
      .Field("keeptime", &FadeEffect::keeptime)
      .Field("SceneName", &FadeEffect::SceneName);
}

FadeEffect* FadeEffect::Create(const char* caller) {
  engine::GameObject* tpl = engine::Resources::LoadTemplate("FadeCanvas");
  engine::GameObject* go = tpl ? engine::Instantiate(tpl) : nullptr;
  FadeEffect* f = go ? go->GetComponent<FadeEffect>() : nullptr;
  // One test covers three failures: no template, no instance, or an instance without the
  // component. `single` is still unset here, so a failed attempt does not block the next fade.
  if (!f) {
    engine::Debug::LogError(engine::Format(
        "FadeEffect.{0}: the resource \"FadeCanvas\" is missing or has no FadeEffect; the fade does not happen",
        caller));
    if (go) engine::Object::DestroyImmediate(go);
    return nullptr;
  }
  if (!f->fader)
    engine::Debug::LogError(engine::Format("FadeEffect.{0}: \"FadeCanvas\" has no fader image; the fade runs unseen",
                                           caller));
  single = f;
  return f;
}

void FadeEffect::DoFade(float ftime, engine::GameObject* messobj, std::string_view messfun, float keeptime) {
  if (single) return;
  FadeEffect* f = Create("DoFade");
  if (!f) return;
  f->ftime = ftime;
  f->mobj = engine::Ref<engine::GameObject>(messobj);
  f->mfun = std::string(messfun);
  f->keeptime = keeptime;
  // Started last, because Run and FadeTo read the fields set above.
  f->StartCoroutine(f->Run(false));
}

void FadeEffect::DoChangeScene(std::string_view sceneName, float ftime, float keeptime) {
  if (single) return;
  FadeEffect* f = Create("DoChangeScene");
  if (!f) return;
  // Run has to go on after the Single load to fade back, so its object must outlive the old scene.
  engine::Object::DontDestroyOnLoad(f->gameObject());
  f->SceneName = std::string(sceneName);
  // Going from A to B stores A. BackLastScene in B then loads A and stores B, so calling it again
  // in A returns to B.
  if (engine::Scene* s = engine::SceneManager::GetActiveScene()) LastSceneName = s->name();
  f->ftime = ftime;
  f->keeptime = keeptime;
  f->StartCoroutine(f->Run(true));
}

void FadeEffect::BackLastScene(float ftime, float keeptime) {
  if (single) return;
  if (LastSceneName.empty()) {
    engine::Debug::LogError("FadeEffect.BackLastScene: no scene was left by a fade yet; nothing to go back to");
    return;
  }
  // A copy: DoChangeScene overwrites LastSceneName with the current scene.
  const std::string back = LastSceneName;
  DoChangeScene(back, ftime, keeptime);
}

void FadeEffect::SetAlpha(float a) {
  if (!fader) return;
  // Only the alpha is replaced; red, green and blue keep their values.
  engine::Color c = fader->color();
  c.a = a;
  fader->color(c);
}

engine::Coroutine FadeEffect::FadeTo(float alpha) {
  // With no image the same time still passes, so the message or the load comes at its usual
  // moment.
  if (!fader) {
    co_await engine::WaitForSecondsRealtime(ftime);
    co_return;
  }
  engine::ui::Image* img = fader.get();
  engine::Tween t = engine::To(
                        img, [img] { return img->color().a; },
                        [img](float a) {
                          // The colour is read anew at each step, so a change made to its other
                          // channels during the fade is kept.
                          engine::Color c = img->color();
                          c.a = a;
                          img->color(c);
                        },
                        alpha, ftime)
                        .SetEase(engine::Ease::Linear)
                        .SetUpdate(true);
  while (t.IsActive()) co_await engine::NextFrame();
  // A scene load or a kill of all tweens may end the tween early: the fade
  // still lands on its end state, so it never stays black.
  SetAlpha(alpha);
}

engine::Coroutine FadeEffect::Run(bool loadScene) {
  // Starts from full transparency, whatever colour the template was saved with.
  if (fader) fader->color(engine::Color::clear());
  co_await FadeTo(1.0f);
  if (loadScene) {
    engine::SceneManager::LoadScene(SceneName, engine::LoadSceneMode::Single);
    // Without this frame the hold would begin while the old scene is still in place. With ftime
    // 0.5 and keeptime 0.2 the whole run takes about 1.2 s.
    co_await engine::NextFrame();  // the load takes effect at the end of the frame
  } else if (mobj) {
    // Sent at full cover. A fade started with a null receiver runs through without a message.
    mobj->SendMessage(mfun);
  }
  co_await engine::WaitForSecondsRealtime(keeptime);
  co_await FadeTo(0.0f);
  engine::Object::Destroy(gameObject());
}
