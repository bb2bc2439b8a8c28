// Takes the state a recording compares at its checkpoints (saved store,
// the player's vehicle, the game and level clocks, the panels on screen),
// and names the first difference between two checkpoints.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/replay/recording.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace engine {
class Engine;
class Scene;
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
  // The objects named "...Panel" of the loaded scenes, looked up again
  // when the scenes change (a whole scan costs more than a frame).
  void FindPanels();

  engine::Engine& engine_;
  std::map<std::string, StoreEntry> lastStore_;
  std::vector<engine::Ref<engine::GameObject>> panels_;
  const engine::Scene* panelsScene_ = nullptr;
  int panelsSceneCount_ = -1;
};

// What differs between the recorded and the replayed state ("store key
// PlayerScore: 450, recorded 600"), or empty when they match.
std::string Difference(const Checkpoint& recorded, const Checkpoint& replayed);

}  // namespace game::app
