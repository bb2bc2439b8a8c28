// Finish: the finish zone of the transport levels. Entry parks the player's
// vehicle (frozen; on level indexes 0, 7 and 10 first placed on carposition);
// the level content then binds one of the scripted endings below. Every
// ending waits in real time, so a paused game does not hold it up, and each
// zone runs its ending once: a second call while one runs, or after, is
// ignored, so no level is ended twice by one zone.
#pragma once

#include "platform/engine/engine.h"

namespace game {

class Finish : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> PlayerCar;     // hidden by secondlvlend
  engine::Ref<engine::GameObject> checkpoint;    // the zone's marker
  engine::Ref<engine::Transform> carposition;    // the parking mark (levels 0, 7, 10)
  engine::Ref<engine::GameObject> player;        // set at run time: the last "Player" to enter

  // Level indexes whose entry places the vehicle on carposition.
  static bool PlacesOnMark(int levelIndex) { return levelIndex == 0 || levelIndex == 7 || levelIndex == 10; }

  void OnTriggerEnter(engine::Collider& other) override;

  void Finishlevel();
  void level8finish();
  void level82finish();
  void thirdfinisher();
  void secondlvlend();
  void level7finish();
  void level6finish();
  void thirteenthfinisher();

  engine::Routine kinematics();
  engine::Routine CartoTruckDelay();
  engine::Routine Forsecondlevel();
  engine::Routine thirdfinish();
  engine::Routine Level7finishh();
  engine::Routine Level6finish();
  engine::Routine thirteenfinish1();

  bool ended() const { return ended_; }

  static void Bind(engine::ClassBuilder<Finish>& c);

 private:
  // True the first time an ending starts; later calls are logged and refused.
  bool BeginEnding(const char* name);
  engine::Routine HandOverToNextObjective(bool hideControlsAfter);
  void DestroyZone();
  bool ended_ = false;
};

}  // namespace game
