// Behaviours of the demo scene: a saved run counter, a delayed call and a
// routine that waits in game time and in real time across a pause.
#pragma once

#include <string>

#include "platform/engine/class_db.h"
#include "platform/ui/graphic.h"

namespace game::demo {

// Adds one to a saved counter each run and logs it.
class DemoRunCounter : public engine::Behaviour {
 public:
  std::string key = "DemoRuns";
  void Start() override;
  static void Bind(engine::ClassBuilder<DemoRunCounter>& c) { c.field("key", &DemoRunCounter::key); }
};

// Logs a delayed call, then pauses the game for a while and resumes it.
class DemoTimeline : public engine::Behaviour {
 public:
  float delay = 1.0f;
  float pauseSeconds = 1.0f;
  void Start() override;
  void OnDelayedCall();
  void OnButton();
  engine::Routine Timeline();
  static void Bind(engine::ClassBuilder<DemoTimeline>& c) {
    c.field("delay", &DemoTimeline::delay);
    c.field("pauseSeconds", &DemoTimeline::pauseSeconds);
    c.op("OnDelayedCall", &DemoTimeline::OnDelayedCall, "logs that the delayed call ran");
    c.op("OnButton", &DemoTimeline::OnButton, "logs a button press");
    c.routine("Timeline", &DemoTimeline::Timeline, "game-time wait, pause, real-time wait, resume");
  }
};

// Fills a bar image over `seconds` of real time, again and again, and shows
// the percentage in a text.
class DemoProgressBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Text> label;
  float seconds = 4.0f;
  void Update() override;
  static void Bind(engine::ClassBuilder<DemoProgressBar>& c) {
    c.field("bar", &DemoProgressBar::bar);
    c.field("label", &DemoProgressBar::label);
    c.field("seconds", &DemoProgressBar::seconds);
  }
};

void RegisterDemoTypes(engine::ClassDb& db);

}  // namespace game::demo
