// LoadingFill: the start-up screen's loading bar. Fills its image by 0.008
// per step, one step every `delay` seconds of game time (at least a frame),
// until full. It loads nothing: the start-up sequence changes the scene.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

#include "platform/engine/live_access.h"
#include "platform/ui/graphic.h"

namespace game {

class LoadingFill : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<LoadingFill> instance;

  static constexpr float kStep = 0.008f;  // 125 steps fill the bar

  engine::Ref<engine::Image> fillimg;  // drawn as a fill bar, 0..1
  float delay = 0.1f;                  // seconds between steps (game time); 0.005 once the ad step runs
  bool is_loading = true;

  void Start() override;
  engine::Routine fillimage();

  static void Bind(engine::ClassBuilder<LoadingFill>& c);
};

}  // namespace game
