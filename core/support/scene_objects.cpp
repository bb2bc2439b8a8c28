/*
 * Finds a component by class name, keeping the first match while the walk visits the remaining
 * objects.
 */
#include "core/support/scene_objects.h"

#include "platform/engine/engine.h"

namespace game {

engine::Component* FindComponentOfClass(const engine::Engine& engine, std::string_view className) {
  engine::Component* found = nullptr;
  engine.ForEachObject([&](engine::GameObject& o) {
    if (!found) found = o.GetComponent(className);
  });
  return found;
}

}  // namespace game
