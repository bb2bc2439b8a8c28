// Where the player is, for the analytics records: the active scene, the mode
// the player picked (the saved "Mode", none before the first pick) and, in a
// level scene, the index of the level being played.
#pragma once

#include "platform/sdk/jsonl_analytics.h"

namespace engine {
class Engine;
}

namespace game::app {

engine::AnalyticsPlace GameAnalyticsPlace(const engine::Engine& engine);

}  // namespace game::app
