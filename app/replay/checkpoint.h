// Takes the state a recording compares at its checkpoints (saved store,
// the player's vehicle, the game and level clocks, the panels on screen),
// and names the first difference between two checkpoints.
#pragma once

#include <map>
#include <string>

#include "app/replay/recording.h"

namespace engine {
class Engine;
}

namespace game::app {

// Every saved entry, by key.
std::vector<StoreEntry> StoreEntries(engine::Engine& e);

class CheckpointTaker {
 public:
  // The store as it is at the start: later checkpoints list what changed since.
  explicit CheckpointTaker(engine::Engine& e);
  Checkpoint Take();

 private:
  engine::Engine& engine_;
  std::map<std::string, StoreEntry> lastStore_;
};

// What differs between the recorded and the replayed state ("store key
// PlayerScore: 450, recorded 600"), or empty when they match.
std::string Difference(const Checkpoint& recorded, const Checkpoint& replayed);

}  // namespace game::app
