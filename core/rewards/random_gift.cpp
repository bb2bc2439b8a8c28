#include "core/rewards/random_gift.h"

#include "ads/behaviours/main_ads_manager_controller.h"
#include "core/canvas/video_request.h"
#include "core/parking/one_shot.h"
#include "core/score/score_manager.h"
#include "core/support/scene_objects.h"
#include "platform/engine/engine.h"

namespace game {

void RandomGift::Bind(engine::ClassBuilder<RandomGift>& c) {
  c.field("score", &RandomGift::score, "the gift's coin amount");
  c.field("openbox", &RandomGift::openbox, "the open box");
  c.field("closebox", &RandomGift::closebox, "the closed box");
  c.field("panel", &RandomGift::panel, "the gift panel");
  c.field("coinanimation", &RandomGift::coinanimation, "coin animation");
  c.field("NoAdPanel", &RandomGift::NoAdPanel, "no-video notice");
  c.op("Watchvideo_SecondMode", &RandomGift::Watchvideo_SecondMode, "asks for a video that opens the gift");
  c.op("SecondModeReward", &RandomGift::SecondModeReward, "video completed: opens the gift");
  c.op("offNoAd", &RandomGift::offNoAd, "hides the no-video notice");
  c.op("ClosePanel", &RandomGift::ClosePanel, "hides the gift panel");
}

void RandomGift::Watchvideo_SecondMode() {
  if (RequestRewardedVideo(*this, &RandomGift::SecondModeReward)) return;
  SetActive(NoAdPanel, true);
  Invoke("offNoAd", 1);
}

void RandomGift::SecondModeReward() {
  // Paid at once, so hiding the panel before the box opens loses nothing.
  score = kGift;
  ScoreManager::Instance(engine())->AddCoins(score);
  StartCoroutine(OpenBox());
  MainAdsManagerController::removeall_rewardevent();
}

engine::Routine RandomGift::OpenBox() {
  co_await engine::WaitForSecondsRealtime{kOpenDelay};
  PlayOneShot(OneShot::Emoji);
  SetActive(openbox, true);
  SetActive(closebox, false);
  SetActive(coinanimation, true);
  co_await engine::WaitForSeconds{kPanelDelay};
  SetActive(panel, false);
}

void RandomGift::offNoAd() { SetActive(NoAdPanel, false); }

void RandomGift::ClosePanel() { SetActive(panel, false); }

}  // namespace game
