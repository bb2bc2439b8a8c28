#include "app/control_watch.h"

#include <cmath>
#include <cstdio>

#include "platform/physics/rigidbody.h"
#include "platform/ui/player_input.h"
#include "platform/ui/ui_layout.h"
#include "platform/vehicles/vehicle_button.h"
#include "platform/vehicles/wheeled_vehicle.h"

namespace game::app {

bool ControlShown(const engine::GameObject& control) {
  return control.activeInHierarchy() && engine::InEnabledCanvases(control);
}

std::string ControlReport::Describe() const {
  char text[160];
  std::snprintf(text, sizeof text, "hidden controls %.1f s moving, hidden taps %d of %d", hiddenMovingSeconds,
                hiddenTaps, taps + hiddenTaps);
  std::string out = text;
  bool first = true;
  for (const auto& [name, seconds] : cutSceneSeconds) {
    if (seconds < 0.05) continue;
    std::snprintf(text, sizeof text, "%s %s %.1f s", first ? ", cut-scenes:" : ",", name.c_str(), seconds);
    out += text;
    first = false;
  }
  return out;
}

ControlWatch::ControlWatch(engine::Engine& e) : engine_(e) {
  const engine::PlayerInput& input = engine::PlayerInput::Of(e);
  tapsAtStart_ = input.taps();
  hiddenTapsAtStart_ = input.hiddenTaps();
}

void ControlWatch::Sample(engine::GameObject* vehicle, double deltaSeconds) {
  if (!vehicle || vehicle != vehicle_.get()) {
    vehicle_ = vehicle;
    wheels_ = vehicle ? vehicle->GetComponent<engine::WheeledVehicle>() : nullptr;
    if (vehicle) lastPlace_ = vehicle->transform().position();
    return;
  }
  engine::WheeledVehicle* wheels = wheels_.get();
  if (!wheels) return;
  const engine::VehicleButton* gas = wheels->Button(engine::ButtonKind::Gas);
  const bool shown = gas && ControlShown(gas->gameObject());

  const engine::Vector3 place = vehicle->transform().position();
  const float moved = engine::Vector3::Distance(place, lastPlace_);
  lastPlace_ = place;
  if (shown || moved < kMovingMetres || moved > kJumpMetres) return;

  // Moving with the controls hidden: the game's own doing, or not.
  // A hidden control lets go of the player (VehicleButton), so what holds
  // one now is the game's own sequence.
  bool gameHolds = false, anyInput = false;
  for (int k = 0; k < engine::kButtonKinds; ++k)
    if (const engine::VehicleButton* b = wheels->Button(static_cast<engine::ButtonKind>(k))) {
      gameHolds = gameHolds || b->pressing;
      anyInput = anyInput || b->Value() > 0;
    }
  const auto* body = vehicle->GetComponent<engine::Rigidbody>();
  const char* cutScene = nullptr;
  if (body && body->isKinematic())
    cutScene = "carried";
  else if (gameHolds)
    cutScene = "driven by the game";
  else if (!anyInput)
    cutScene = "coasting";
  if (cutScene)
    report_.cutSceneSeconds[cutScene] += deltaSeconds;
  else
    report_.hiddenMovingSeconds += deltaSeconds;
}

ControlReport ControlWatch::Report() const {
  ControlReport r = report_;
  const engine::PlayerInput& input = engine::PlayerInput::Of(engine_);
  r.taps = input.taps() - tapsAtStart_;
  r.hiddenTaps = input.hiddenTaps() - hiddenTapsAtStart_;
  return r;
}

}  // namespace game::app
