// Where the simulated SDKs' screens sit in the window, and what a press on
// them hits: the ad views (banner 320x50 dp, MRec 300x250 dp), the
// full-screen ad (creative card, close button or "Continue to app", rewarded
// countdown, the give-up-the-reward question) and the consent dialog. Sizes are in dp, scaled so the
// screen's short side is 360 dp, as on a typical phone. Pure geometry, no
// drawing; the window's overlay drawer and tests share it.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/sdk/ad_overlay.h"
#include "platform/ui/ui_layout.h"

namespace engine {

// Pixels per dp on this screen.
float AdDpScale(ScreenSize screen);

// An ad view's rectangle for its format and position.
ScreenRect AdViewRect(AdFormat format, AdViewPosition position, ScreenSize screen);

struct FullscreenAdLayout {
  ScreenRect badge;      // the "Ad" badge at the top left; the network name follows it
  ScreenRect creative;   // the placeholder creative; a tap on it clicks the ad
  ScreenRect close;      // top-right close button; app-open: the "Continue to app" button at the bottom
  ScreenRect countdown;  // the rewarded countdown pill, left of the close button
  // The question a rewarded close during the countdown asks.
  ScreenRect confirmDialog;
  ScreenRect confirmClose;   // "Close video": gives up the reward
  ScreenRect confirmResume;  // "Resume video"
};

FullscreenAdLayout LayoutFullscreenAd(AdFormat format, ScreenSize screen);

struct ConsentFormLayout {
  ScreenRect dialog;
  ScreenRect agree;
};

ConsentFormLayout LayoutConsentForm(ScreenSize screen);

// What a press on the overlays lands on.
struct OverlayTarget {
  enum class Kind { Backdrop, Close, Creative, Agree, AdView, ConfirmClose, Resume };
  OverlayTarget(Kind k = Kind::Backdrop, AdFormat f = AdFormat::Interstitial, std::string id = {})
      : kind(k), format(f), adUnitId(std::move(id)) {}
  Kind kind;        // Backdrop: the covered screen, which takes the press and does nothing
  AdFormat format;  // AdView: the view's format and ad unit
  std::string adUnitId;
  bool operator==(const OverlayTarget&) const = default;
};

// The topmost overlay under the point: the consent form while it shows
// (covering everything), else the full-screen ad (covering everything),
// else an ad view; nullopt when the point is free for the game.
std::optional<OverlayTarget> HitAdOverlay(const AdOverlayState& ads, bool consentForm, ScreenSize screen, float x,
                                          float y);

}  // namespace engine
