// First_timeReward: the welcome reward of the first launch. Claiming pays
// 200 coins through the coin keeper and stores "welcomereward" right after,
// at the tap; the claim button goes non-interactable at once, so the reward
// is claimed once and never lost to a pause or a kill.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class First_timeReward : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> giftboxopen, giftboxclose;  // box images
  engine::Ref<engine::GameObject> claimbtn;                   // the animated claim button
  engine::Ref<engine::GameObject> coinanimation;
  engine::Ref<engine::GameObject> nextpanel;  // shown after the reward

  static constexpr float kPayDelay = 1.5f;    // game seconds to the keeper's award step
  static constexpr float kPanelDelay = 1.8f;  // game seconds from there to the next panel

  void claimreward();

  bool claimed() const { return claimed_; }

  static void Bind(engine::ClassBuilder<First_timeReward>& c);

 private:
  engine::Routine AfterClaim();
  bool claimed_ = false;
};

}  // namespace game
