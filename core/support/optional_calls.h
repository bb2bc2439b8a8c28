// Calls into behaviours of other folders that may not be in the scene (or
// not built yet): looked up by class name, and nothing happens when absent.
#pragma once

#include <string_view>

namespace engine {
class Engine;
class Component;
}  // namespace engine

namespace game {

// The first enabled component of the named class (or a class derived from
// it) on an active object of the loaded scenes; null when there is none or
// the class is not registered.
engine::Component* FindByClassName(engine::Engine& engine, std::string_view className);

// Calls a parameterless operation on that component; false when absent.
bool CallIfPresent(engine::Engine& engine, std::string_view className, std::string_view operation);

}  // namespace game
