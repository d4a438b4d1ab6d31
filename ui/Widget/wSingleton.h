#pragma once
// The scene singleton base of the window framework. It never creates an
// instance: Instance() answers the stored one, or the first active one of
// the loaded scenes. A second instance destroys its own object when created.
#include "engine/core/GameObject.h"

template <class T>
class wSingleton : public engine::Behaviour {
 public:
  static inline engine::Ref<T> m_instance;

  static T* Instance() {
    if (!m_instance) m_instance = engine::Ref<T>(engine::FindObjectOfType<T>());
    return m_instance.get();
  }

 protected:
  // The creation step; subclasses that override it call it first. Answers
  // false when this is a surplus copy (its object is being destroyed).
  virtual bool SingletonCreate() {
    T* self = static_cast<T*>(this);
    if (!m_instance || m_instance.get() == self) {
      m_instance = engine::Ref<T>(self);
      return true;
    }
    engine::Object::Destroy(gameObject());
    return false;
  }
};
