// The rewarded-video contract as the menus use it: drop every subscriber of
// the completion event, subscribe one payout handler, ask for a video.
#pragma once

#include "ads/behaviours/main_ads_manager_controller.h"

namespace game {

// True when a video is being shown and the handler will be paid on its paid
// impression; false when there is no orchestrator or no video.
template <class T>
bool OfferRewardedVideo(T* screen, void (T::*handler)()) {
  MainAdsManagerController::removeall_rewardevent();
  MainAdsManagerController::videocomplete.Add(screen, handler);
  return MainAdsManagerController::instance && MainAdsManagerController::instance->show_AD_Video();
}

}  // namespace game
