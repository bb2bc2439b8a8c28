// SimpleSingleton<T>: a behaviour base for components of which one instance
// is wanted. Instance() finds the one in the loaded scenes or creates it on a
// new object named after the class; a second instance, when it awakes,
// destroys its own object. A derived class that overrides Awake calls
// SimpleSingleton<T>::Awake() first and returns when destroyedAsDuplicate().
// FindOrCreate is the same look-up for a class that keeps its own instance.
#pragma once

#include <string>
#include <typeinfo>

#include "platform/engine/engine.h"
#include "platform/engine/live_access.h"

namespace engine {

// The live registered instance; else the first one in the loaded scenes,
// which becomes the registered one; else a new one on a new object of the
// given name (by default the class's registered name).
template <class T>
T* FindOrCreate(Engine& engine, Ref<T>& instance, std::string objectName = {}) {
  if (instance) return instance.get();
  if (T* found = engine.FindObjectOfType<T>()) {
    instance = found;
    return found;
  }
  if (objectName.empty()) {
    const ClassInfo* info = engine.classDb().Find<T>();
    objectName = info ? info->name : std::string(typeid(T).name());
  }
  T* created = engine.CreateGameObject(objectName)->AddComponent<T>();
  instance = created;
  return created;
}

// The same for a class's LiveInstance name (T::instance).
template <class T>
T* FindOrCreate(Engine& engine, const LiveInstance<T>& instance, std::string objectName = {}) {
  return FindOrCreate(engine, instance.ref(), std::move(objectName));
}

template <class T>
class SimpleSingleton : public Behaviour {
 public:
  static inline LiveInstance<T> instance;

  static T* Instance(Engine& engine) { return FindOrCreate(engine, instance); }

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

}  // namespace engine
