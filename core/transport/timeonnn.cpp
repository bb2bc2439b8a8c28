/*
 * Switches on the TimeController of the transport controller's gameplay canvas, at once through
 * timecontrol or after a delay through onScriptt, which schedules that same operation by name.
 */
#include "core/transport/timeonnn.h"

#include "core/transport/game_controller.h"
#include "core/transport/time_controller.h"

namespace game {

void timeonnn::Bind(engine::ClassBuilder<timeonnn>& c) {
  c.op("onScriptt", &timeonnn::onScriptt, "enables the level timer 4.5 s later");
  c.op("timecontrol", &timeonnn::timecontrol, "enables the level timer now");
}

void timeonnn::onScriptt() { Invoke("timecontrol", kDelay); }

void timeonnn::timecontrol() {
  GameController* controller = GameController::instance.get();
  if (!controller || !controller->GameCanvas) {
    Log("timeonnn: no transport controller with a gameplay canvas");
    return;
  }
  // A canvas without a TimeController is left unchanged.
  if (auto* timer = controller->GameCanvas->GetComponent<TimeController>()) timer->SetEnabled(true);
}

}  // namespace game
