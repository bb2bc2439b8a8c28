// The build id of the running executable: the linker's GNU build-id note,
// which changes with every change to the code that is linked in.
#pragma once

#include <string>

namespace game::app {

// Lower-case hex; "unknown" when the executable carries no build id.
std::string BuildId();

}  // namespace game::app
