// Adds a prefab's copy under its object when a class the prefab needs is
// registered. Scenes use it for drawing content (meshes, cameras, lights)
// so that a build without the drawing layer still loads them.
#pragma once

#include <string>

#include "platform/engine/class_db.h"

namespace engine {

class OptionalPrefab : public Behaviour {
 public:
  std::string prefab;         // resource name under assets/prefabs
  std::string requiredClass;  // added only when this class is registered; empty: always
  Ref<GameObject> parent;     // where the copy goes; unset: this object

  void Awake() override;

  static void Bind(ClassBuilder<OptionalPrefab>& c);
};

}  // namespace engine
