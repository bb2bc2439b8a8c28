#include "core/vehicles/level_controls.h"

#include "core/support/scene_objects.h"
#include "platform/engine/engine.h"
#include "platform/vehicles/bike_controller.h"

namespace game {

bool CallControls(engine::Engine& engine, std::string_view operation) {
  engine::Component* controls = FindComponentOfClass(engine, "UIControlsManager");
  return controls && engine.CallOperation(*controls, operation);
}

engine::GameObject* SceneBike(const engine::Engine& engine) {
  auto* bike = engine.FindObjectOfType<engine::BikeController>(true);
  return bike ? &bike->gameObject() : nullptr;
}

}  // namespace game
