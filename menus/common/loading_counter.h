// The fake loading bars of the menus: a counter shown as "<n>%" in a text and
// as the value of a slider, counted up in fixed steps of game time.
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

// For each value from `first` to `last`: waits `step` seconds of game time,
// sets the counter to the value and shows it.
engine::Routine CountUp(LoadingCounter& bar, int first, int last, float step);

}  // namespace game
