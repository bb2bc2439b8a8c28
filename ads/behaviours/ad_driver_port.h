// AdDriverPort: the ad driver as the app-open manager and the orchestrator
// reach it (a rewarded video, the banner and the MRec), so that they need not
// include the driver, which includes them to ask for an app-open ad, a house
// ad or a payout. Adscaller is the one implementation and, while it exists,
// the engine's live port.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/live_access.h"

namespace game {

class AdDriverPort : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<AdDriverPort> instance;
  struct SessionFlags {
    // The banner was hidden once after its first load, or an app-open event
    // made that unnecessary.
    bool OneTime_SB = false;
  };
  static inline engine::SessionField<&SessionFlags::OneTime_SB> OneTime_SB;

  bool checkisbanner = false;  // a banner is loaded

  // Shows a ready rewarded video; false (and a load requested) when none is ready.
  virtual bool ShowRewardedAd() = 0;
  virtual void show_smartbanner() = 0;
  virtual void hide_smartbanner() = 0;
  virtual void hide_admob_mediumrectangle() = 0;
};

}  // namespace game
