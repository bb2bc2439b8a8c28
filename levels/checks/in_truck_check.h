// InTruckCheck: the cargo check, the zone reached when the vehicle has been
// driven onto the transport truck. Its operations end the loading stage:
// the level timer stops, a praise sequence plays (real time) and the level
// moves on to its next objective, usually swapping playercar for secondcar.
// Each check ends once; a second call is ignored.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/live_access.h"

namespace game {

class InTruckCheck : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<InTruckCheck> instance;  // the check created last

  engine::Ref<engine::GameObject> playercar;  // deactivated at the hand-over
  engine::Ref<engine::GameObject> secondcar;  // activated in its place

  static constexpr float kBeforePraise = 1, kPraise = 3.5f;  // real seconds

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void Check();
  void intruckcheck5lvl();
  void intrucklvl6();
  void intruck10();

  engine::Routine successlevel();
  engine::Routine successlevel8();
  engine::Routine successlevel5();
  engine::Routine successlevel6();
  engine::Routine successlevel10();

  bool ended() const { return ended_; }

  static void Bind(engine::ClassBuilder<InTruckCheck>& c);

 private:
  // The common first steps; false when this check has already ended.
  bool Begin();
  // The praise step of the sequences: the race button's animator off, the
  // gas (and, if asked, brake) released, praise sound and image.
  void Praise(bool releaseGas, bool releaseBrake);
  // Activity.Fornextobjective, playercar out, secondcar in, as the sequences share it.
  void CommonHandOver();
  engine::Routine PraiseThen(bool releaseGas, void (InTruckCheck::*handOver)());
  void HandOverLevel0();
  void HandOverLevel10();
  void HandOverLevel7();
  void DestroyCheck();
  bool ended_ = false;
};

}  // namespace game
