#include "core/loading/fake_loading.h"

#include <string>

#include "core/support/scene_objects.h"

namespace game {

namespace {

void Show(const FakeLoadingView& view, int value) {
  SetText(view.text, std::to_string(value) + "%");
  if (view.bar) view.bar->SetValue(static_cast<float>(value));
}

}  // namespace

engine::Routine FakeLoading(FakeLoadingSteps steps, FakeLoadingView view) {
  SetActive(view.panel, true);
  SetActive(view.native, true);
  co_await engine::WaitForSecondsRealtime{steps.firstStep};
  for (int value = 0;; ++value) {
    Show(view, value);
    if (value >= steps.breakAfter) break;
    co_await engine::WaitForSecondsRealtime{steps.firstStep};
  }
  SetActive(view.overlay, true);
  co_await engine::WaitForSecondsRealtime{steps.breakSeconds};
  SetActive(view.native, false);
  SetActive(view.overlay, false);
  if (view.afterBreak) view.afterBreak();
  co_await engine::WaitForSecondsRealtime{steps.secondStep};
  for (int value = steps.breakAfter + 1;; ++value) {
    Show(view, value);
    if (value >= steps.last) break;
    co_await engine::WaitForSecondsRealtime{steps.secondStep};
  }
}

}  // namespace game
