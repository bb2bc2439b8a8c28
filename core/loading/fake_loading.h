// The fake loading bar that covers leaving or resuming a level: percentages
// counted in fixed real-time steps with a 2 s ad-break overlay part way, so
// it runs while the game is paused. Each screen gives its own steps.
#pragma once

#include <functional>

#include "platform/engine/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace game {

struct FakeLoadingSteps {
  int breakAfter;      // the value after which the ad break comes
  float firstStep;     // real seconds between values up to breakAfter
  float breakSeconds;  // real seconds the ad-break overlay stays
  float secondStep;    // real seconds between values after the break
  int last;            // the last value shown; the action's own last step follows
};

// The transport controller's bar: 0..69 every 0.06 s, the break, 70..99 every
// 0.05 s; 7.7 s in all.
inline constexpr FakeLoadingSteps kTransportLoading{69, 0.06f, 2.0f, 0.05f, 99};

struct FakeLoadingView {
  engine::Ref<engine::GameObject> panel;    // the loading panel, shown at the start
  engine::Ref<engine::GameObject> native;   // native-ad placeholder, shown until the break ends
  engine::Ref<engine::GameObject> overlay;  // the ad-break overlay
  engine::Ref<engine::Text> text;           // the value followed by "%"
  engine::Ref<engine::Slider> bar;          // optional: set to the value
  std::function<void()> afterBreak;         // optional: runs when the overlay goes
};

// Runs the bar; ends once the last value has been shown.
engine::Routine FakeLoading(FakeLoadingSteps steps, FakeLoadingView view);

}  // namespace game
