#include "platform/vehicles/optional_prefab.h"

#include "platform/engine/engine.h"

namespace engine {

void OptionalPrefab::Awake() {
  if (!requiredClass.empty() && !engine().classDb().Find(requiredClass)) return;
  GameObject* source = engine().LoadResource(prefab);
  if (!source) return;  // the engine has logged why
  GameObject* under = parent ? parent.get() : &gameObject();
  engine().Instantiate(*source, &under->transform());
}

void OptionalPrefab::Bind(ClassBuilder<OptionalPrefab>& c) {
  c.field("prefab", &OptionalPrefab::prefab, "prefab resource name");
  c.field("requiredClass", &OptionalPrefab::requiredClass, "only when this class is registered");
  c.field("parent", &OptionalPrefab::parent, "parent of the copy; unset: this object");
}

}  // namespace engine
