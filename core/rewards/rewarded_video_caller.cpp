#include "core/rewards/rewarded_video_caller.h"

#include <string>

#include "core/canvas/video_request.h"
#include "core/progress/prefs.h"

namespace game {

void RewardedVideoCaller::Bind(engine::ClassBuilder<RewardedVideoCaller>& c) {
  c.field("Rewardtext", &RewardedVideoCaller::Rewardtext, "shows the counter");
  c.field("rewardamount", &RewardedVideoCaller::rewardamount, "the counter");
  c.op("showvideo", &RewardedVideoCaller::showvideo, "asks for a video that raises the counter");
  c.op("increasetext", &RewardedVideoCaller::increasetext, "video completed: +500 on the counter");
}

void RewardedVideoCaller::showvideo() { RequestRewardedVideo(*this, &RewardedVideoCaller::increasetext); }

void RewardedVideoCaller::increasetext() {
  rewardamount = SaturatingAdd(rewardamount, kPerVideo);
  if (Rewardtext) Rewardtext->text = std::to_string(rewardamount);
  MainAdsManagerController::removeall_rewardevent();
}

}  // namespace game
