// STAND-IN until the transport branch lands.
#include "core/controls/time_controller.h"
#include "core/controls/ui_controls_manager.h"
#include "core/transport/game_controller.h"

namespace game {
// The win is counted before the UI is looked up, so wins rises even when there is no UI manager or
// no Completedpanel to show.
void GameController::newsuccess() {
  ++wins;
  if (auto* ui = UIControlsManager::instance.get())
    if (ui->Completedpanel) ui->Completedpanel->SetActive(true);
}
// Waits 17.2 s of real time, then calls newsuccess directly, so each run that reaches its end adds
// one win and shows the completed panel.
engine::Routine GameController::Fuelfilling() {
  co_await engine::WaitForSecondsRealtime{17.2f};
  newsuccess();
}
void GameController::Bind(engine::ClassBuilder<GameController>& c) {
  c.field("GameCanvas", &GameController::GameCanvas);
  c.field("RCCcanvas", &GameController::RCCcanvas);
  c.field("Checkpoints", &GameController::Checkpoints);
  c.field("EmojiClonePosition", &GameController::EmojiClonePosition);
  c.op("newsuccess", &GameController::newsuccess);
  c.routine("Fuelfilling", &GameController::Fuelfilling);
}
void UIControlsManager::Bind(engine::ClassBuilder<UIControlsManager>& c) {
  c.field("Gasbutton", &UIControlsManager::Gasbutton);
  c.field("RCCcanvas", &UIControlsManager::RCCcanvas);
}
// Registers nothing: this class has no fields, ops or routines reachable by name.
void TimeController::Bind(engine::ClassBuilder<TimeController>& c) {}
}  // namespace game
