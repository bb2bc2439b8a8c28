/*
 * Counts the level's time down frame by frame and fails the level through GameController when it
 * runs out. Start picks the time by the current level index or marks the level untimed. Update
 * then holds the full time until the engine is started, subtracts the frame time and redraws the
 * clock. TimeUp ends the countdown, guarded by the shared isTimeOver flag.
 */
#include "core/transport/time_controller.h"

#include <cmath>
#include <string>

#include "core/controls/ui_controls_manager.h"
#include "core/progress/global_scripts.h"
#include "core/support/scene_objects.h"
#include "core/transport/game_controller.h"

namespace game {

void TimeController::Bind(engine::ClassBuilder<TimeController>& c) {
  c.field("timeToCompleteLevels", &TimeController::timeToCompleteLevels, "seconds allowed per level index");
  c.field("timecounterText", &TimeController::timecounterText, "the clock");
  c.field("timercountersound", &TimeController::timercountersound, "ticking sound of the last ten seconds");
  c.field("clockBox", &TimeController::clockBox, "the clock's box, shown once the countdown runs");
}

void TimeController::Awake() { Instance = this; }

void TimeController::Start() {
  remainder = GlobalScripts::CurrLevelIndex;
  isTimeOver = false;
  isGamePaused = false;
  if (remainder < 0 || remainder >= static_cast<int>(timeToCompleteLevels.size())) {
    // No time for this level: it runs untimed rather than failing at once.
    LogError("TimeController: no time set for level index " + std::to_string(remainder) + "; the level is untimed");
    untimed_ = true;
    return;
  }
  timeToCompleteLevel = TotalTime = static_cast<float>(timeToCompleteLevels[remainder]);
}

void TimeController::Update() {
  if (untimed_) return;
  if (clockBox && !clockBox->activeSelf()) clockBox->SetActive(true);
  const float t = timeToCompleteLevel;
  // The clock is split from the time before this frame's subtraction: 65.2 s left gives 1 minute
  // and 5 seconds, shown as "1:5".
  Seconds = static_cast<int>(t) % 60;
  Minutes = static_cast<int>(std::fabs(t / 60));
  // The clock starts with the engine: while the start button waits it shows the full time.
  const UIControlsManager* controls = UIControlsManager::instance.get();
  if (controls && controls->AwaitingEngineStart()) {
    SetText(timecounterText, std::to_string(Minutes) + ":" + std::to_string(Seconds));
    return;
  }
  if (timeToCompleteLevel >= 0) timeToCompleteLevel -= time().deltaTime;
  // Must come before the next check: on kUntimedLevel it sets isTimeOver at zero, so the check
  // below does not call TimeUp. The time settles just below zero, because the line above subtracts
  // only while it is 0 or more.
  if (timeToCompleteLevel <= 0 && !isTimeOver && remainder == kUntimedLevel) isTimeOver = true;
  if (timeToCompleteLevel < 0 && !isTimeOver) TimeUp();
  SetText(timecounterText, std::to_string(Minutes) + ":" + std::to_string(Seconds));
  if (Minutes == 0 && Seconds == kWarningSeconds && timecounterText) {
    if (remainder == kUntimedLevel) {
      timecounterText->color = engine::Color{0, 1, 0, 1};
    } else {
      timecounterText->color = engine::Color{1, 0, 0, 1};
      SetActive(timercountersound, true);
    }
  }
}

void TimeController::TimeUp() {
  SetActive(timercountersound, false);
  GameController* controller = GameController::instance.get();
  engine::GameObject* canvas = controller && controller->GameCanvas ? controller->GameCanvas.get() : &gameObject();
  // Disabling the timer stops its further updates. Without a controller or a gameplay canvas, the
  // timer is looked up on this object instead.
  if (auto* timer = canvas->GetComponent<TimeController>()) timer->SetEnabled(false);
  if (controller) controller->OnFail();
  isTimeOver = true;
}

}  // namespace game
