// The rewarded-video request every reward screen makes: clear the completion
// subscribers, subscribe the screen's handler, ask for a video. When no video
// is shown the handler is taken off again, so nothing can pay it later.
#pragma once

#include <string>

#include "ads/behaviours/main_ads_manager_controller.h"
#include "platform/engine/component.h"

namespace game {

// True when a video is on screen; logs "iffffff conditttiioonn" or
// "elseiffffff conditttiioonn".
template <class T>
bool RequestRewardedVideo(T& screen, void (T::*handler)()) {
  MainAdsManagerController::removeall_rewardevent();
  MainAdsManagerController::videocomplete.Add(&screen, handler);
  if (MainAdsManagerController::instance && MainAdsManagerController::instance->show_AD_Video()) {
    screen.Log("iffffff conditttiioonn");
    return true;
  }
  screen.Log("elseiffffff conditttiioonn");
  MainAdsManagerController::videocomplete.Remove(&screen, handler);
  return false;
}

}  // namespace game
