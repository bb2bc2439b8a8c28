// What the canvas asks of the transport family's controllers, each doing
// nothing when the controller is not in the scene.
#pragma once

namespace game {

// The transport level controller is in the scene.
bool TransportControllerPresent();
// Restart: hides the controller's upper and lower barriers and pointing hand.
void HideTransportRestartProps();
// Resume: the controls manager shows the driving controls of the level.
void ShowTransportControls();
// The level's one "leaving the level" guard (the controller's): true when
// the canvas may leave now (and the guard is taken); true without a
// transport controller. Release gives it back after a resume.
bool ClaimTransportLeave();
void ReleaseTransportLeave();
// The transport level is won or failed (false without a controller).
bool TransportLevelOver();

}  // namespace game
