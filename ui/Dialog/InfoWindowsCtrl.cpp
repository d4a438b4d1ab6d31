/*
 * Builds a dialog from a template, hangs it under the popup layer and fills in its text, buttons
 * and answer names. The Add methods each run Open first and stop if it returns null, then Place
 * the instance and store the asker and the operation names on it. A press goes through OnYes, OnNo
 * or Close, which differ only in the stored name they hand to Answer. All dialogs share sington,
 * which Open sets and Answer clears.
 */
#include "ui/Dialog/InfoWindowsCtrl.h"

#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "ui/Tween/UITween.h"

using engine::Debug;
using engine::GameObject;
using engine::Ref;

Ref<InfoWindowsCtrl> InfoWindowsCtrl::sington;

// A dialog already marked for destruction counts as closed, even while its handle still resolves,
// so Open does not report or destroy it a second time.
InfoWindowsCtrl* InfoWindowsCtrl::Current() {
  InfoWindowsCtrl* d = sington.get();
  return d && !d->destroyRequested() && !d->gameObject()->destroyRequested() ? d : nullptr;
}

InfoWindowsCtrl* InfoWindowsCtrl::Open(const char* templatePath, const char* caller, GameObject* target) {
  if (InfoWindowsCtrl* open = Current()) {
    // The open dialog goes without an answer: its asker hears nothing.
    Debug::LogError(std::string("InfoWindowsCtrl.") + caller + ": a dialog was asked for by '" +
                        (target ? target->name() : std::string("nobody")) + "' while '" + open->gameObject()->name() +
                        "' shows; the open one closes without an answer",
                    open);
    // Marked before the object goes, so a late press on the old dialog returns at once in Answer
    // and its asker is not called.
    open->answered_ = true;
    engine::Object::Destroy(open->gameObject());
  }
  // Cleared before loading, so a failed load leaves no handle to the previous dialog.
  sington.reset();
  GameObject* tmpl = engine::Resources::LoadTemplate(templatePath);
  GameObject* go = tmpl ? engine::Instantiate(tmpl) : nullptr;
  InfoWindowsCtrl* d = go ? go->GetComponent<InfoWindowsCtrl>() : nullptr;
  if (!d) {
    Debug::LogError(std::string("InfoWindowsCtrl.") + caller + ": the dialog template \"" + templatePath +
                    (tmpl ? "\" has no InfoWindowsCtrl at its root" : "\" cannot be loaded"));
    // An instance without the component could never be answered or closed through this class, so
    // it is removed again.
    if (go) engine::Object::Destroy(go);
    return nullptr;
  }
  sington = d;
  return d;
}

// Without a layer the dialog keeps its present parent. Scale and anchored position are reset in
// both cases, after any change of parent.
void InfoWindowsCtrl::Place(InfoWindowsCtrl* d, GameObject* layer) {
  if (!layer) {
    Debug::LogError("InfoWindowsCtrl: the scene has no active popup layer \"FWindow\"; the dialog stays at the scene root",
                    d);
  } else {
    d->transform()->SetParent(layer->transform(), false);
    // The popup layer draws over the windows pushed onto its canvas after it
    // (the mode select asking for fuel), so the dialog is seen and tapped.
    layer->transform()->SetAsLastSibling();
  }
  d->transform()->localScale(glm::vec3(1.0f));
  if (auto* rt = d->gameObject()->rectTransform()) rt->anchoredPosition(glm::vec2(0.0f));
}

// The function names are operations on target. An empty name is allowed: with nofunction left at
// "", OnNo closes the dialog and sends nothing. isTip decides what PlayButton2 reveals later, ok
// when true, yes and no when false.
void InfoWindowsCtrl::AddInfo(GameObject* target, const std::string& info, const std::string& yesFunction, bool isTip,
                              const std::string& nofunction, const std::string& iteminfo) {
  InfoWindowsCtrl* d = Open("Dialog", "AddInfo", target);
  if (!d) return;
  Place(d, GameObject::Find("FWindow"));
  if (d->info)
    d->info->text(info);
  else
    Debug::LogError("InfoWindowsCtrl.AddInfo: the dialog '" + d->gameObject()->name() + "' has no info text", d);
  d->messTarget = target;
  d->messFunction = yesFunction;
  d->noFunction = nofunction;
  d->istip = isTip;
  // Close answers with backcall, which AddInfo does not take, so its button is hidden here.
  if (d->closeButton) d->closeButton->SetActive(false);
  // An empty iteminfo leaves the moneyInfo text as the template has it.
  if (!iteminfo.empty()) {
    if (d->moneyInfo)
      d->moneyInfo->text(iteminfo);
    else
      Debug::LogError("InfoWindowsCtrl.AddInfo: the dialog '" + d->gameObject()->name() + "' has no moneyInfo text", d);
  }
}

// No asker is passed or stored here. Yes and no are hidden by a scale of 0, which leaves their
// objects active.
void InfoWindowsCtrl::AddNoAd() {
  InfoWindowsCtrl* d = Open("DialogNoAd", "AddNoAd", nullptr);
  if (!d) return;
  GameObject* layer = nullptr;
  if (Fwindow* marker = engine::FindObjectOfType<Fwindow>(); marker && marker->gameObject()->activeSelf())
    layer = marker->gameObject();
  // The lookup by name is used when no Fwindow marker is found or the found one is switched off.
  if (!layer) layer = GameObject::Find("FWindow");
  Place(d, layer);
  if (d->ok) d->ok->transform()->localScale(glm::vec3(1.0f));
  if (d->yes) d->yes->transform()->localScale(glm::vec3(0.0f));
  if (d->no) d->no->transform()->localScale(glm::vec3(0.0f));
  if (!d->ok) Debug::LogError("InfoWindowsCtrl.AddNoAd: the dialog '" + d->gameObject()->name() + "' has no ok button", d);
}

void InfoWindowsCtrl::AddWatchADInfo(GameObject* target, const std::string& info, const std::string& /*itemtext*/,
                                     const std::string& buyFunction, const std::string& watchadFunction,
                                     const std::string& backcall) {
  InfoWindowsCtrl* d = Open("Dialog", "AddWatchADInfo", target);
  if (!d) return;
  if (d->info)
    if (auto* t = d->info->GetComponent<UITween>()) t->SetShow();
  Place(d, GameObject::Find("FWindow"));
  if (d->info) d->info->text(info);
  d->messTarget = target;
  d->messFunction = buyFunction;
  d->watchadFunction = watchadFunction;
  d->backcall = backcall;
  // Here the three answer buttons are deactivated as objects, unlike the scaling in AddNoAd; unset
  // ones are skipped.
  for (auto* b : {&d->yes, &d->no, &d->ok})
    if (*b) (*b)->SetActive(false);
  if (d->bgImage) d->bgImage->Show();
}

void InfoWindowsCtrl::Answer(const std::string& function) {
  if (answered_) return;
  // Set before the message goes out, so a handler that leads back to this dialog cannot make it
  // answer twice.
  answered_ = true;
  if (!function.empty() && messTarget) messTarget->SendMessage(function, true);
  // The handler may have opened another dialog during SendMessage, and sington then refers to that
  // one. The comparison keeps it from being cleared.
  if (sington.get() == this) sington.reset();
  engine::Object::Destroy(gameObject());
}

void InfoWindowsCtrl::OnYes() { Answer(messFunction); }
void InfoWindowsCtrl::OnNo() { Answer(noFunction); }
void InfoWindowsCtrl::Close() { Answer(backcall); }

void InfoWindowsCtrl::PlayButton() {
  if (!info) return;
  if (auto* t = info->GetComponent<UITween>()) t->Show();
}

void InfoWindowsCtrl::PlayButton2() {
  // A button that is unset or has no UITween is passed over silently.
  auto reveal = [](const Ref<GameObject>& b) {
    if (!b) return;
    if (auto* t = b->GetComponent<UITween>()) t->Show();
  };
  if (istip) {
    reveal(ok);
  } else {
    reveal(yes);
    reveal(no);
  }
}

// The strings are the names used for lookup and are separate from the C++ members: renaming a
// member does not rename its entry.
KELVOR_REGISTER(InfoWindowsCtrl) {
  using T = InfoWindowsCtrl;
  r.Field("info", &T::info)
      .Field("moneyInfo", &T::moneyInfo)
      .Field("body", &T::body)
      .Field("bgImage", &T::bgImage)
      .Field("ok", &T::ok)
      .Field("yes", &T::yes)
      .Field("no", &T::no)
      .Field("closeButton", &T::closeButton)
      .Field("isSingleButton", &T::isSingleButton)
      .Field("messTarget", &T::messTarget)
      .Field("messFunction", &T::messFunction)
      .Field("noFunction", &T::noFunction)
      .Field("istip", &T::istip)
      .Field("watchadFunction", &T::watchadFunction)
      .Field("backcall", &T::backcall)
      .Method("OnYes", &T::OnYes)
      .Method("OnNo", &T::OnNo)
      .Method("Close", &T::Close)
      .Method("PlayButton", &T::PlayButton)
      .Method("PlayButton2", &T::PlayButton2);
}

// Nothing to expose: AddNoAd finds the marker by its type alone.
KELVOR_REGISTER(Fwindow) {}
