#include "menus/startup/loading_fill.h"

#include <algorithm>

#include "platform/ui/graphic.h"

namespace game {

namespace {
// Sums of 0.008 in floats land a hair below 1 after 125 steps; that counts as full.
constexpr float kFullTolerance = 1e-4f;
}  // namespace

void LoadingFill::Bind(engine::ClassBuilder<LoadingFill>& c) {
  c.field("fillimg", &LoadingFill::fillimg, "the bar image (filled)");
  c.field("delay", &LoadingFill::delay, "seconds of game time between steps");
  c.field("is_loading", &LoadingFill::is_loading, "the bar is still filling");
  c.routine("fillimage", &LoadingFill::fillimage, "fills the bar in steps of 0.008");
}

void LoadingFill::Start() {
  instance = this;
  if (fillimg) fillimg->fillAmount = 0;
  StartCoroutine("fillimage");
}

engine::Routine LoadingFill::fillimage() {
  if (!fillimg) {
    LogError("LoadingFill: fillimg is not set");
    co_return;
  }
  while (is_loading && fillimg && fillimg->fillAmount < 1) {
    float next = std::min(1.0f, fillimg->fillAmount + kStep);
    if (next >= 1 - kFullTolerance) next = 1;
    fillimg->fillAmount = next;
    co_await engine::WaitForSeconds{delay};
    if (fillimg && fillimg->fillAmount >= 1) is_loading = false;
  }
}

}  // namespace game
