// RewardedVideoCaller: a counter on screen raised by 500 per watched video.
// The saved balance is not touched.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/ui/graphic.h"

namespace game {

class RewardedVideoCaller : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Rewardtext;
  int rewardamount = 0;

  static constexpr int kPerVideo = 500;

  void showvideo();
  void increasetext();

  static void Bind(engine::ClassBuilder<RewardedVideoCaller>& c);
};

}  // namespace game
