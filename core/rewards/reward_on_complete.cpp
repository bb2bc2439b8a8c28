#include "core/rewards/reward_on_complete.h"

#include "core/canvas/canvas_manager.h"

namespace game {

void RewardOnComplete::Bind(engine::ClassBuilder<RewardOnComplete>& c) {
  c.field("myanimator", &RewardOnComplete::myanimator, "the prop's animation, enabled after a delay");
  c.op("enableanimator", &RewardOnComplete::enableanimator, "enables the prop's animation");
}

void RewardOnComplete::Start() {
  if (CanvasManager::instance)
    CanvasManager::instance->startupdatingscore();
  else
    LogError("RewardOnComplete: no CanvasManager in the scene; no coin offer");
  Invoke("enableanimator", kAnimatorDelay);
}

void RewardOnComplete::enableanimator() {
  if (myanimator) myanimator->SetEnabled(true);
}

}  // namespace game
