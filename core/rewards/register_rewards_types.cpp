#include "core/rewards/register_rewards_types.h"

#include "core/rewards/emoji_props.h"
#include "core/rewards/first_time_reward.h"
#include "core/rewards/random_gift.h"
#include "core/rewards/reward_manager.h"
#include "core/rewards/reward_on_complete.h"
#include "core/rewards/rewarded_video_caller.h"
#include "platform/engine/class_db.h"

namespace game {

void RegisterRewardsTypes(engine::ClassDb& db) {
  db.Register<First_timeReward, engine::Behaviour>("First_timeReward");
  db.Register<RandomGift, engine::Behaviour>("RandomGift");
  db.Register<RewardOnComplete, engine::Behaviour>("RewardOnComplete");
  db.Register<RewardedVideoCaller, engine::Behaviour>("RewardedVideoCaller");
  db.Register<RewardManager, engine::Behaviour>("RewardManager");
  db.Register<FirstStad, engine::Behaviour>("FirstStad");
  db.Register<GiftBoxScript, engine::Behaviour>("GiftBoxScript");
}

}  // namespace game
