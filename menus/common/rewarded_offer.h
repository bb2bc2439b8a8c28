// The rewarded-video contract as the menus use it: drop every subscriber of
// the completion event, subscribe one payout handler, ask for a video.
#pragma once

#include "ads/behaviours/main_ads_manager_controller.h"

namespace game {

// True when a video is being shown and the handler will be paid on its paid
// impression; false when there is no orchestrator or no video, and then the
// handler is taken off again so that no later video pays it.
template <class T>
bool OfferRewardedVideo(T* screen, void (T::*handler)()) {
  MainAdsManagerController::removeall_rewardevent();
  MainAdsManagerController::videocomplete.Add(screen, handler);
  if (MainAdsManagerController::instance && MainAdsManagerController::instance->show_AD_Video()) return true;
  MainAdsManagerController::videocomplete.Remove(screen, handler);
  return false;
}

}  // namespace game
