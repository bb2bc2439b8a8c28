#include "core/register_core_types.h"

#include "core/controls/bgm_manager.h"
#include "core/controls/camera_script.h"
#include "core/controls/ui_controls_manager.h"
#include "core/score/score_manager.h"
#include "core/transport/game_controller.h"
#include "core/transport/level_layouts.h"
#include "core/transport/time_controller.h"
#include "core/transport/timeonnn.h"
#include "platform/engine/class_db.h"

namespace game {

void RegisterCoreTypes(engine::ClassDb& db) {
  db.Register<ScoreManager, engine::Behaviour>("ScoreManager");
  db.Register<BGM_Manager, engine::Behaviour>("BGM_Manager");
  db.Register<CameraScript, engine::Behaviour>("CameraScript");
  db.Register<TimeController, engine::Behaviour>("TimeController");
  db.Register<timeonnn, engine::Behaviour>("timeonnn");
  db.Register<UIControlsManager, engine::Behaviour>("UIControlsManager");
  db.Register<GameController, engine::Behaviour>("GameController");
  db.Register<LevelLayouts, engine::Behaviour>("LevelLayouts");
}

}  // namespace game
