#include "core/rewards/first_time_reward.h"

#include "core/progress/prefs.h"
#include "core/progress/saved_keys.h"
#include "core/score/score_manager.h"
#include "core/support/scene_objects.h"
#include "platform/engine/engine.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"

namespace game {

void First_timeReward::Bind(engine::ClassBuilder<First_timeReward>& c) {
  c.field("giftboxopen", &First_timeReward::giftboxopen, "the open gift box");
  c.field("giftboxclose", &First_timeReward::giftboxclose, "the closed gift box");
  c.field("claimbtn", &First_timeReward::claimbtn, "the claim button");
  c.field("coinanimation", &First_timeReward::coinanimation, "coin animation");
  c.field("nextpanel", &First_timeReward::nextpanel, "panel shown after the reward");
  c.op("claimreward", &First_timeReward::claimreward, "claims the welcome reward, once");
}

void First_timeReward::claimreward() {
  if (claimed_) return;
  claimed_ = true;
  if (claimbtn) {
    if (auto* button = claimbtn->GetComponent<engine::Button>()) button->interactable = false;
    if (auto* animator = claimbtn->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  }
  SetActive(giftboxopen, true);
  SetActive(giftboxclose, false);
  SetActive(coinanimation, true);

  engine::KeyValueStore& prefs = Prefs(engine());
  if (prefs.GetInt(keys::welcomereward) == 1) {
    Log("welcome reward already claimed");
  } else {
    // Both hundreds and the flag land together, in one commit.
    ScoreManager::Instance(engine())->ClaimWelcomeReward(keys::welcomereward);
  }
  StartCoroutine(AfterClaim());
}

engine::Routine First_timeReward::AfterClaim() {
  co_await engine::WaitForSeconds{kPayDelay + kPanelDelay};
  SetActive(nextpanel, true);
  gameObject().SetActive(false);
}

}  // namespace game
