// AdsDemoMenu: the ad demo screen's two buttons, an interstitial placement
// and a rewarded video that follows the rewarded-video contract, plus the
// app-open start that the start-up screen would otherwise make.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class AdsDemoMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> NoVideoPanel;  // shown for 1 s when no video is ready; may be unset
  float appOpenDelay = 6;                        // game seconds until app-open ads start; negative: never
  int rewardsPaid = 0;

  void Start() override;

  void ShowInterstitial();
  void WatchVideo();
  void OnVideoComplete();
  void HideNoVideo();
  void LoadOpnAd();

  static void Bind(engine::ClassBuilder<AdsDemoMenu>& c);
};

}  // namespace game
