#include "menus/register_menu_types.h"

#include "menus/common/saved_value_text.h"
#include "menus/level_selection/level_controller.h"
#include "menus/level_selection/levelonoff.h"
#include "menus/level_selection/levelselectionprefab.h"
#include "menus/level_selection/levelselectoronoff.h"
#include "menus/main_menu/main_menu_controller.h"
#include "menus/main_menu/mainmenu.h"
#include "menus/main_menu/scrolling.h"
#include "menus/mode_selection/mode_selection_manager.h"
#include "menus/startup/loading_fill.h"
#include "menus/startup/start_imagecontroller.h"
#include "menus/vehicle_selection/bike_mat_changer.h"
#include "menus/vehicle_selection/gameplayprefab.h"
#include "menus/vehicle_selection/load_object_from_project.h"
#include "menus/vehicle_selection/playerselection.h"
#include "platform/engine/class_db.h"

namespace game {

void RegisterMenuTypes(engine::ClassDb& db) {
  db.Register<StartImagecontroller, engine::Behaviour>("StartImagecontroller");
  db.Register<LoadingFill, engine::Behaviour>("LoadingFill");
  db.Register<MainMenuController, engine::Behaviour>("MainMenuController");
  db.Register<mainmenu, engine::Behaviour>("mainmenu");
  db.Register<scrolling, engine::Behaviour>("scrolling");
  db.Register<ModeSelectionManager, engine::Behaviour>("ModeSelectionManager");
  db.Register<LevelController, engine::Behaviour>("LevelController");
  db.Register<levelselectoronoff, engine::Behaviour>("levelselectoronoff");
  db.Register<Levelselectionprefab, engine::Behaviour>("Levelselectionprefab");
  db.Register<Levelonoff, engine::Behaviour>("Levelonoff");
  db.Register<playerselection, engine::Behaviour>("playerselection");
  db.Register<BikeMatChanger, engine::Behaviour>("BikeMatChanger");
  db.Register<Load_Object_FromProject, engine::Behaviour>("Load_Object_FromProject");
  db.Register<Gameplayprefab, engine::Behaviour>("Gameplayprefab");
  db.Register<SavedValueText, engine::Behaviour>("SavedValueText");
}

}  // namespace game
