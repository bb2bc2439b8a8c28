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

}  // namespace game
