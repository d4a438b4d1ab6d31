/*
 * Ties components to their GameObject and turns changes of the enabled flag and of object activity
 * into lifecycle callbacks. Component passes name, tag and messages on to its object. In
 * Behaviour, flag and activity changes meet in refreshEnabledState(), which compares the wanted
 * state with callbacksEnabled_ and, on a difference, updates the ObjectHost and calls OnEnable or
 * OnDisable. Awake runs once before these, and internalDestroy() ends the sequence.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Guard.h"
#include "engine/core/detail/ObjectHost.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
  // Returned by reference, so the detached case needs a string that outlives the call.
  static const std::string none;
  return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->CompareTag(t); }

void Component::name(std::string value) {
  if (gameObject_)
    gameObject_->name(std::move(value));
  else
    Object::name(std::move(value));
}

void Component::SendMessage(std::string_view m, bool r) const { gameObject_->SendMessage(m, r); }
void Component::SendMessage(std::string_view m, const MethodArg& a, bool r) const { gameObject_->SendMessage(m, a, r); }
void Component::BroadcastMessage(std::string_view m, bool r) const { gameObject_->BroadcastMessage(m, r); }
void Component::BroadcastMessage(std::string_view m, const MethodArg& a, bool r) const {
  gameObject_->BroadcastMessage(m, a, r);
}
void Component::SendMessageUpwards(std::string_view m, bool r) const { gameObject_->SendMessageUpwards(m, r); }
void Component::SendMessageUpwards(std::string_view m, const MethodArg& a, bool r) const {
  gameObject_->SendMessageUpwards(m, a, r);
}

// ---------------------------------------------------------------- Behaviour
Behaviour::Behaviour() = default;
Behaviour::~Behaviour() {
  if (ObjectHost* h = GetObjectHost()) h->RemoveBehaviour(*this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Before Awake only the flag is stored; internalAwake() applies it later, so a behaviour
  // disabled early gets Awake but no OnEnable.
  if (awoken_) refreshEnabledState();
}

void Behaviour::internalAwake() {
  // Called when the component first lives on an active object.
  if (!awoken_) {
    // Set before the call, so an activity change inside Awake() cannot start it again.
    awoken_ = true;
    Awake();
    // Awake() may destroy this component; IsAlive looks the pointer up without reading it.
    if (!IsAlive(this)) return;
  }
  refreshEnabledState();
}

void Behaviour::internalActiveChanged() {
  if (!gameObject()) return;
  if (gameObject()->activeInHierarchy()) {
    if (!awoken_) {
      internalAwake();
      return;
    }
  } else {
    // Coroutines stop when the object is deactivated.
    if (ObjectHost* h = GetObjectHost()) h->StopCoroutinesOf(*this);
  }
  refreshEnabledState();
}

void Behaviour::refreshEnabledState() {
  bool want = enabled_ && gameObject() && gameObject()->activeInHierarchy() && !destroyRequestedForCallbacks();
  if (want == callbacksEnabled_) return;
  // Stored before the callback: enabled(false) inside OnEnable() then sees a change and runs
  // OnDisable().
  callbacksEnabled_ = want;
  ObjectHost* h = GetObjectHost();
  if (want) {
    if (h) h->AddBehaviour(*this);
    OnEnable();
  } else {
    if (h) h->RemoveBehaviour(*this);
    OnDisable();
  }
}

void Behaviour::internalDestroy() {
  if (callbacksEnabled_) {
    // Cleared first, so enabled(false) inside OnDisable() finds no change and does not call it
    // twice.
    callbacksEnabled_ = false;
    if (ObjectHost* h = GetObjectHost()) h->RemoveBehaviour(*this);
    GuardCallback(this, "OnDisable", [this] { OnDisable(); });
  }
  if (ObjectHost* h = GetObjectHost()) {
    h->StopCoroutinesOf(*this);
    h->CancelInvokesOf(*this);
  }
  // A behaviour that never awoke gets no OnDestroy.
  if (awoken_) OnDestroy();
}

KELVOR_REGISTER(Component) {}
KELVOR_REGISTER(Behaviour) {
  r.Property("enabled", &Behaviour::enabled, &Behaviour::enabled);
}

}  // namespace engine
