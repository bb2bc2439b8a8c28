// The level scene's driving controls as the vehicle spawners reach them: the
// controls manager by its class name (it may be absent, e.g. in test scenes)
// and the scene's motorbike.
#pragma once

#include <string_view>

namespace engine {
class Engine;
class Component;
class GameObject;
}  // namespace engine

namespace game {

// Calls a parameterless operation on the scene's driving controls manager
// ("UIControlsManager"); false, with nothing done, when there is none.
bool CallControls(engine::Engine& engine, std::string_view operation);
// The scene's motorbike (the object with the motorbike controller, active or
// not), or null.
engine::GameObject* SceneBike(const engine::Engine& engine);

}  // namespace game
