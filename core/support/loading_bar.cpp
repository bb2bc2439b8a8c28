#include "core/parking/loading_bar.h"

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
  SetActive(view.panel, true);
  SetActive(view.native, true);
  co_await engine::WaitForSecondsRealtime{steps.firstWait};
  for (int value = 0;; ++value) {
    Show(view, value);
    if (value >= steps.breakAfter) break;
    co_await engine::WaitForSecondsRealtime{steps.firstWait};
  }
  SetActive(view.interstitial, true);
  co_await engine::WaitForSecondsRealtime{steps.breakSeconds};
  SetActive(view.native, false);
  SetActive(view.interstitial, false);
  if (atBreak) atBreak();
  co_await engine::WaitForSecondsRealtime{steps.secondWait};
  for (int value = steps.resumeAt;; ++value) {
    Show(view, value);
    if (value >= steps.lastValue) break;
    co_await engine::WaitForSecondsRealtime{steps.secondWait};
  }
  if (lastStep) lastStep();
}

}  // namespace game
