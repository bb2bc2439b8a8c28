// The fake loading bar that leaves or resumes a level: the percentage counts
// 0 to 59 in 0.06 s steps, holds on the ad-break overlay for 2 s, calls the
// action's placement, then counts 60 to 99 in 0.05 s steps and runs the
// action's last step. Every wait is real time, so the bar runs while the game
// is paused (time scale 0), and all of them are measured against one running
// deadline, so the bar takes its steps' time to within a frame at any frame
// rate.
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace game {

// The steps of the bar (real seconds).
struct LoadingBarSteps {
  int breakAfter = 59;        // last value before the ad break
  double firstWait = 0.06;    // wait after each value up to breakAfter
  double breakSeconds = 2;    // the ad-break overlay
  int resumeAt = 60;          // first value after the break
  double secondWait = 0.05;   // wait after each value below lastValue
  int lastValue = 99;         // the value after which the last step runs

  // Seconds from the start of the bar to its last step.
  constexpr double Seconds() const {
    return (breakAfter + 1) * firstWait + breakSeconds + (lastValue - resumeAt + 1) * secondWait;
  }
};

// What the bar shows; every part is optional.
struct LoadingBarView {
  engine::Ref<engine::GameObject> panel;         // loadingGameplay
  engine::Ref<engine::GameObject> native;        // LoadingP_Native
  engine::Ref<engine::GameObject> interstitial;  // the ad-break overlay
  engine::Ref<engine::Text> text;                // loading_Text: the value followed by "%"
  engine::Ref<engine::Slider> fill;              // loadingFill (none on the parking controller)
};

// The bar inside a loading panel, if it has one. The controllers count on the
// panel the canvas fills too, so they fill its bar as well rather than leave
// it empty under a rising percentage.
engine::Slider* PanelBar(const engine::Ref<engine::GameObject>& panel);

// The bar as a routine for its owner to start; atBreak runs once between
// breakAfter and resumeAt, lastStep once after lastValue.
engine::Routine RunLoadingBar(LoadingBarView view, LoadingBarSteps steps, std::function<void()> atBreak,
                              std::function<void()> lastStep);

}  // namespace game
