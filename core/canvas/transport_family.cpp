#include "core/canvas/transport_family.h"

#include "core/controls/ui_controls_manager.h"
#include "core/progress/global_scripts.h"
#include "core/progress/level_set.h"
#include "core/transport/game_controller.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

bool TransportControllerPresent() { return static_cast<bool>(GameController::instance); }

void HideTransportRestartProps() {
  GameController* controller = GameController::instance.get();
  if (!controller) return;
  Show(controller->UperBArrier, false);
  Show(controller->hand, false);
  Show(controller->Lowerbarrier, false);
}

void ShowTransportControls() {
  UIControlsManager* controls = UIControlsManager::instance.get();
  if (!controls) return;
  // The controls of the vehicle being driven: the car-driven levels of bike
  // transport are driven with the car controls, so the bike's would leave the
  // player stuck.
  Show(BikeDriven() ? controls->bikeCanvas : controls->RCCcanvas, true);
}

bool ClaimTransportLeave() {
  GameController* gc = GameController::instance.get();
  return !gc || gc->ClaimLeave();
}

void ReleaseTransportLeave() {
  if (GameController* gc = GameController::instance.get()) gc->ReleaseLeave();
}

bool TransportLevelOver() {
  const GameController* gc = GameController::instance.get();
  return gc && gc->levelOver();
}

}  // namespace game
