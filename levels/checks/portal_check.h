// PortalCheck: a portal the vehicle drives through. On car levels it shows
// a reward effect, hides the race buttons for 7.2 s of game time and
// switches the level over to its cut-scene (which levels, see Portalcheck);
// on bike levels it shows the effect only. The portal stays in place.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/live_access.h"

namespace game {

class PortalCheck : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<PortalCheck> instance;  // the portal created last

  engine::Ref<engine::GameObject> Carplayer;           // hidden during the cut-scene
  engine::Ref<engine::GameObject> Associatedcutscene;  // activated by the portal
  engine::Ref<engine::GameObject> endpoint;            // pose after the cut-scene
  engine::Ref<engine::Transform> amazingclonepos;      // effect parent on car levels

  static constexpr float kRaceButtonsBack = 7.2f;  // game seconds

  void Awake() override;

  void Portalcheck();
  void Portalcheck5level();
  void portal2ndlevelcheck();
  void portal8thlevel();
  void raceonof();
  void LeveltwiendPosition();

  static void Bind(engine::ClassBuilder<PortalCheck>& c);

 private:
  // The shared steps; returns false on bike levels (effect only).
  bool Pass();
  void StartCutscene();
  void TakePlacedVehicle();
};

}  // namespace game
