// The fake loading bars of the menus: a counter shown as "<n>%" in a text and
// as the value of a slider, counted up in fixed steps of game time. The
// steps of a bar are waits against one running deadline, so a bar takes the
// time of its steps to within a frame at any frame rate.
#pragma once

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace game {

struct LoadingCounter {
  engine::Ref<engine::Text> text;      // may be unset
  engine::Ref<engine::Slider> slider;  // may be unset
  int counter = 0;

  // Shows the counter, then adds 1.
  void Show();
};

// One count of a bar: for each value from `first` to `last`, a wait of
// `step` seconds, then the value is shown.
struct CountRun {
  int first;
  int last;
  double step;
};

// The menus' bars: 0 to 69 in 0.1 s steps, a hold, 70 to 85 in 0.13 s steps
// behind the black cover, the placement, 86 to 99 in 0.05 s steps, and a
// last hold before the bar's end.
struct MenuLoadingSteps {
  CountRun open{0, 69, 0.1};
  double hold = 2;
  CountRun covered{70, 85, 0.13};
  CountRun last{86, 99, 0.05};
  double endHold = 0;

  static constexpr double Seconds(const CountRun& r) { return (r.last - r.first + 1) * r.step; }
  constexpr double Seconds() const { return Seconds(open) + hold + Seconds(covered) + Seconds(last) + endHold; }
};
// The main menu's panel and exit transitions.
inline constexpr MenuLoadingSteps kPanelLoading{};
// The level pick: a 6 s hold at 69 % and 2 s at 99 % before the scene loads.
inline constexpr MenuLoadingSteps kLevelLoading{.hold = 6, .endHold = 2};

// Counts one run of the bar against the sequence's deadline.
engine::Routine CountUp(LoadingCounter& bar, engine::Deadline& pace, CountRun run);

}  // namespace game
