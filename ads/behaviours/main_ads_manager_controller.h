// MainAdsManagerController: the game-facing front of the ad engine for
// rewarded videos (the static completion event videocomplete and its
// contract) and for the house full-screen ad that stands in when the network
// has no interstitial ready.
//
// The rewarded-video contract, followed by every screen that pays for a video:
//   1. removeall_rewardevent();
//   2. videocomplete.Add(this, &Screen::Payout);      // exactly one handler
//   3. if (!instance->show_AD_Video()) show the screen's no-video notice;
//   4. the driver calls give_Reward() on the video's paid impression, which
//      calls the handler once;
//   5. the handler pays, then calls removeall_rewardevent() itself.
#pragma once

#include <memory>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/events.h"
#include "platform/engine/live_access.h"
#include "platform/engine/scene.h"

namespace game {

class MainAdsManagerController : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<MainAdsManagerController> instance;
  struct SessionEvents {
    engine::Event<> videocomplete;
  };
  static inline engine::SessionField<&SessionEvents::videocomplete> videocomplete;

  // The house full-screen ad's scene, loaded on top of the current one.
  static constexpr const char* kHouseAdScene = "FullScrenInstertitial";

  void Start() override;

  static void removeall_rewardevent();
  // True when a rewarded video is on screen and its payout will follow.
  bool show_AD_Video();
  // Raises videocomplete (the driver calls it on the video's paid impression).
  void give_Reward();
  // Shows the house full-screen ad when the configuration completed online
  // and its first picture is stored; otherwise nothing.
  void show_My_InsterAd();
  bool show_My_Inster();
  void totalAddnetwork_traverse();
  void show_AD_Inster_NOW(int AdOrder);

  static void Bind(engine::ClassBuilder<MainAdsManagerController>& c);

 private:
  static bool HouseAdAvailable();
  // Loads the house-ad scene on top of the open scenes; a second request
  // while it is open or its load is pending is skipped.
  void LoadHouseAdScene();
  void show_AD_Video_op() { show_AD_Video(); }
  void show_My_Inster_op() { show_My_Inster(); }
  void removeall_rewardevent_op() { removeall_rewardevent(); }

  std::shared_ptr<engine::AsyncOperation> houseAdLoad_;
};

}  // namespace game
