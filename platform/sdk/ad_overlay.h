// What the ads on screen look like right now, as plain data for the window
// layer to draw: the ad views (bottom banner, top-left MRec) and the one
// full-screen ad (interstitial with a close button, rewarded with a countdown
// and a close button that first asks whether to give up the reward,
// app-open). Headless runs ignore it.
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
  double secondsLeft = 0;        // of the rewarded countdown; 0 once the reward is earned
  bool closeButton = false;      // the close button is offered (during a countdown it asks first)
  bool confirmingClose = false;  // the "close and lose the reward?" question is on screen
};

struct AdOverlayState {
  std::vector<AdViewOverlay> views;  // visible ad views that hold an ad, in creation order
  std::optional<FullscreenAdOverlay> fullscreen;
};

}  // namespace engine
