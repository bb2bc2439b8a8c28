// SimpleSingleton<T>: a behaviour base for components of which one instance
// is wanted. Instance() finds the one in the loaded scenes or creates it on a
// new object named after the class; a second instance, when it awakes,
// destroys its own object. A derived class that overrides Awake calls
// SimpleSingleton<T>::Awake() first and returns when destroyedAsDuplicate().
#pragma once

#include <string>
#include <typeinfo>

#include "platform/engine/engine.h"

namespace game {

template <class T>
class SimpleSingleton : public engine::Behaviour {
 public:
  static inline engine::Ref<T> instance;

  static T* Instance(engine::Engine& engine) {
    if (instance) return instance.get();
    if (T* found = engine.FindObjectOfType<T>()) {
      instance = found;
      return found;
    }
    const engine::ClassInfo* info = engine.classDb().Find<T>();
    engine::GameObject* object = engine.CreateGameObject(info ? info->name : std::string(typeid(T).name()));
    T* created = object->AddComponent<T>();
    instance = created;
    return created;
  }

  void Awake() override {
    if (instance && instance.get() != static_cast<T*>(this)) {
      duplicate_ = true;
      engine().Destroy(&gameObject());
      return;
    }
    instance = static_cast<T*>(this);
  }

  bool destroyedAsDuplicate() const { return duplicate_; }

 private:
  bool duplicate_ = false;
};

}  // namespace game
