// TimeController: the level countdown on the gameplay canvas. While the
// component is enabled it counts the level's seconds down in game time,
// shows "M:S" (no leading zeros), turns red and ticks from ten seconds, and
// fails the level once when the time runs out. Level index 7 never fails:
// its clock turns green instead. Disabling the component holds the time left.
#pragma once

#include <vector>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"
#include "platform/ui/graphic.h"

namespace game {

class TimeController : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<TimeController> Instance;
  struct SessionFlags {
    bool isTimeOver = false;
    bool isGamePaused = false;  // cleared at start; nothing else reads it
  };
  static inline engine::SessionField<&SessionFlags::isTimeOver> isTimeOver;
  static inline engine::SessionField<&SessionFlags::isGamePaused> isGamePaused;

  std::vector<int> timeToCompleteLevels;  // seconds allowed, by transport level index
  float timeToCompleteLevel = 0;          // seconds left
  float TotalTime = 0;                    // seconds allowed for this level
  int Minutes = 0;
  int Seconds = 0;
  int remainder = 0;  // the level index, copied at start
  engine::Ref<engine::Text> timecounterText;
  engine::Ref<engine::GameObject> timercountersound;  // ticking of the last ten seconds
  // The clock's box: shown from the first frame the countdown runs, so a
  // level without a clock never shows an empty "0:0".
  engine::Ref<engine::GameObject> clockBox;

  static constexpr int kUntimedLevel = 7;  // reaching 0 does not fail this level
  static constexpr int kWarningSeconds = 10;

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Bind(engine::ClassBuilder<TimeController>& c);

 private:
  void TimeUp();
  bool untimed_ = false;  // no time is set for this level index
};

}  // namespace game
