#include "core/canvas/transport_family.h"

namespace game {

bool TransportControllerPresent() { return false; }
void HideTransportRestartProps() {}
void ShowTransportControls() {}

}  // namespace game
