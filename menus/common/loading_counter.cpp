/*
 * Shows a loading bar's percentage in its text and slider, and counts it through a range against
 * the caller's deadline.
 */
#include "menus/common/loading_counter.h"

#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace game {

void LoadingCounter::Show() {
  if (text) text->text = std::to_string(counter) + "%";
  if (slider) slider->SetValue(static_cast<float>(counter));
  ++counter;
}

engine::Routine CountUp(LoadingCounter& bar, engine::Deadline& pace, CountRun run) {
  for (int value = run.first; value <= run.last; ++value) {
    co_await pace.After(run.step);
    // Show leaves the counter one past the value shown, so it is set afresh from `value`.
    bar.counter = value;
    bar.Show();
  }
}

}  // namespace game
