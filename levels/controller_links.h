// The level content's ways into the level controllers and the controls
// (their singletons may be absent in a test scene or a scene of the other
// family): every helper tests for the object it needs and does nothing
// without it.
#pragma once

#include "core/controls/bgm_manager.h"
#include "core/controls/ui_controls_manager.h"
#include "core/transport/game_controller.h"
#include "core/transport/time_controller.h"
#include "platform/engine/engine.h"

namespace game::level {

GameController* Controller();
UIControlsManager* Controls();

// Enables or disables the level timer component on the controller's GameCanvas.
void SetLevelTimerEnabled(bool enabled);
// Stops the level timer and silences its ticking sound.
void StopLevelTimer();
// Hides the driving controls of the current vehicle kind (UIControlsManager.RCCcanvasoff).
void HideDrivingControls();
// Shows the driving controls of the vehicle kind in use again
// (UIControlsManager.Rcccanvason): every stop that lets the level go on ends
// with the player back at the controls.
void ShowDrivingControls();
// Plays one of the one-shot player's clips.
void PlayOneShot(engine::AudioClipRef BGM_Manager::*clip);
// Removes the spawned player vehicle (Load_Object_FromProject.DESRROYOBJECT),
// when the scene has a vehicle spawner.
void RemoveSpawnedVehicle(engine::Engine& e);
// The ending a won transport finish shares: the controller's ad-break overlay
// for 2 s of real time, then its win, and the spawned vehicle goes. Awaited
// by the finish's own sequence, which then removes its zone.
engine::Routine AdBreakThenWin(engine::Engine& e);
// "Release the driving buttons": gas, left and right let go.
void ReleaseDrivingButtons();
// The gas button of the controls, or null.
engine::VehicleButton* GasButton();

}  // namespace game::level
