// The transport level controller's state.
#pragma once

#include <cstdint>

namespace game {

enum class GameStates : int32_t {
  None = 0,    // playing
  Paused = 1,  // paused, won or failed
};

}  // namespace game
