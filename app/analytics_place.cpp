#include "app/analytics_place.h"

#include <string_view>

#include "core/progress/global_scripts.h"
#include "core/progress/saved_keys.h"
#include "core/progress/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/store/key_value_store.h"

namespace game::app {

engine::AnalyticsPlace GameAnalyticsPlace(const engine::Engine& engine) {
  engine::AnalyticsPlace place;
  if (const engine::Scene* scene = engine.activeScene()) place.scene = scene->name();
  if (const auto* store = engine.Service<engine::KeyValueStore>(); store && store->HasKey(keys::Mode))
    place.mode = store->GetString(keys::Mode);
  const auto& levelScene = scenes::kBuildScenes;
  if (place.scene == levelScene[scenes::kTransportIndex].name) place.level = GlobalScripts::CurrLevelIndex;
  if (place.scene == levelScene[scenes::kParkingIndex].name) place.level = GlobalScripts::ParkingLevelIndex;
  return place;
}

}  // namespace game::app
