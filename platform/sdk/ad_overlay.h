// What the ads on screen look like right now, as plain data for the window
// layer to draw: the ad views (bottom banner, top-left MRec) and the one
// full-screen ad (interstitial with a close button, rewarded with a countdown
// before its close button, app-open). Headless runs ignore it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ad_info.h"

namespace engine {

struct AdViewOverlay {
  AdFormat format = AdFormat::Banner;  // Banner or MRec
  std::string adUnitId;
  AdViewPosition position = AdViewPosition::BottomCenter;
  std::string networkName;  // of the ad it shows
};

struct FullscreenAdOverlay {
  AdFormat format = AdFormat::Interstitial;  // Interstitial, Rewarded or AppOpen
  std::string adUnitId;
  std::string networkName;
  double secondsShown = 0;   // real seconds since it was displayed
  double secondsLeft = 0;    // of the countdown (rewarded); 0 once it may close
  bool closeButton = false;  // the close button is offered
};

struct AdOverlayState {
  std::vector<AdViewOverlay> views;  // visible ad views that hold an ad, in creation order
  std::optional<FullscreenAdOverlay> fullscreen;
};

}  // namespace engine
