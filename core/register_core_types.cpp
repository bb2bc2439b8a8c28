#include "core/register_core_types.h"

#include "core/progress/global_scripts.h"
#include "core/score/score_manager.h"
#include "platform/engine/class_db.h"

namespace game {

void RegisterCoreTypes(engine::ClassDb& db) {
  db.Register<ScoreManager, engine::Behaviour>("ScoreManager");
}

void ResetCoreStatics() {
  GlobalScripts::ResetToDefaults();
  ScoreManager::instance = nullptr;
}

}  // namespace game
