/*
 * Plays the two stretches of a percentage bar with a held overlay between them, as a coroutine its
 * owner starts. The view, steps and callbacks are taken by value, so they stay alive in the
 * coroutine across its waits.
 */
#include "core/support/loading_bar.h"

#include <string>

#include "core/support/scene_objects.h"

namespace game {

namespace {

void Show(const LoadingBarView& view, int value) {
  if (view.text) view.text->text = std::to_string(value) + "%";
  if (view.fill) view.fill->SetValue(static_cast<float>(value));
}

}  // namespace

engine::Slider* PanelBar(const engine::Ref<engine::GameObject>& panel) {
  return panel ? panel->GetComponentInChildren<engine::Slider>(true) : nullptr;
}

engine::Routine RunLoadingBar(LoadingBarView view, LoadingBarSteps steps, std::function<void()> atBreak,
                              std::function<void()> lastStep) {
  engine::Deadline pace{engine::Deadline::Clock::Real};
  SetActive(view.panel, true);
  SetActive(view.native, true);
  // With the default steps this is 60 waits of 0.06 s, or 3.6 s; the 2 s break and 40 waits of
  // 0.05 s bring the last step to 7.6 s.
  for (int value = 0; value <= steps.breakAfter; ++value) {
    co_await pace.After(steps.firstWait);
    Show(view, value);
  }
  SetActive(view.interstitial, true);
  co_await pace.After(steps.breakSeconds);
  SetActive(view.native, false);
  SetActive(view.interstitial, false);
  if (atBreak) atBreak();
  for (int value = steps.resumeAt; value <= steps.lastValue; ++value) {
    co_await pace.After(steps.secondWait);
    Show(view, value);
  }
  if (lastStep) lastStep();
}

}  // namespace game
