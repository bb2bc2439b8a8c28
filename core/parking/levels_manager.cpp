#include "core/parking/levels_manager.h"

#include <string>

#include "core/progress/global_scripts.h"
#include "platform/engine/engine.h"

namespace game {

void Levels_Manager::Bind(engine::ClassBuilder<Levels_Manager>& c) {
  c.field("Levels", &Levels_Manager::Levels, "level templates, one per parking level, in level order");
  c.field("currentLevel", &Levels_Manager::currentLevel, "the placed copy, or none");
  c.field("level", &Levels_Manager::level, "index actually placed");
  c.op("instantiatelevel", &Levels_Manager::instantiatelevel, "places the picked parking level");
}

void Levels_Manager::Awake() { Instance = this; }

void Levels_Manager::Start() { instantiatelevel(); }

int Levels_Manager::LevelCount() { return Instance ? static_cast<int>(Instance->Levels.size()) : 0; }

void Levels_Manager::instantiatelevel() {
  level = GlobalScripts::ParkingLevelIndex;
  if (currentLevel) engine().Destroy(currentLevel.get());
  currentLevel = nullptr;
  const int count = static_cast<int>(Levels.size());
  if (count == 0) {
    LogError("Levels_Manager: no parking level templates; nothing placed");
    return;
  }
  if (level < 0 || level >= count) {
    // Random 0 .. count - 2, the last template left out; one template is all there is.
    level = count > 1 ? engine().random().Range(0, count - 1) : 0;
  }
  const engine::Ref<engine::GameObject>& original = Levels[static_cast<size_t>(level)];
  if (!original) {
    LogError("Levels_Manager: parking level template " + std::to_string(level) + " is missing; nothing placed");
    return;
  }
  currentLevel = engine().Instantiate(*original, original->transform().position(), original->transform().rotation());
}

}  // namespace game
