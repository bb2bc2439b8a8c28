#include "levels/register_level_types.h"

#include "levels/checks/check_func_dino.h"
#include "levels/checks/check_point_manager.h"
#include "levels/checks/in_truck_check.h"
#include "levels/checks/portal_check.h"
#include "levels/checks/rotate_check_point.h"
#include "levels/finish/complete_point.h"
#include "levels/finish/finish.h"
#include "levels/finish/finish_camera.h"
#include "levels/finish/finish_parking.h"
#include "levels/finish/second_finish.h"
#include "levels/level_content.h"
#include "levels/objectives/activity.h"
#include "levels/objectives/enemy_bot.h"
#include "levels/objectives/objective_handler.h"
#include "levels/objectives/player_trigger_relay.h"
#include "levels/props/end_cutscene.h"
#include "levels/props/imagecontroller.h"
#include "levels/props/obstacle.h"
#include "levels/props/on_enable_delay.h"
#include "levels/props/pickups.h"
#include "levels/props/place_scene_objects.h"
#include "levels/props/rotate.h"
#include "levels/props/timed_off.h"
#include "levels/props/traffic_car.h"
#include "levels/props/turn_hints.h"
#include "levels/route/level_route.h"
#include "platform/engine/class_db.h"

namespace game {

void RegisterLevelTypes(engine::ClassDb& db) {
  using engine::Behaviour;
  // Finish and completion triggers.
  db.Register<Finish, Behaviour>("Finish");
  db.Register<SecondFinish, Behaviour>("SecondFinish");
  db.Register<CompletePoint, Behaviour>("CompletePoint");
  db.Register<Finish_Parking, Behaviour>("Finish_Parking");
  db.Register<FinishCamera, Behaviour>("FinishCamera");
  // Cargo, portal and checkpoint checks.
  db.Register<InTruckCheck, Behaviour>("InTruckCheck");
  db.Register<PortalCheck, Behaviour>("PortalCheck");
  db.Register<CheckFuncDino, Behaviour>("CheckFuncDino");
  db.Register<RotateCheckPoint, Behaviour>("RotateCheckPoint");
  db.Register<CheckPoint_manager, Behaviour>("CheckPoint_manager");
  // Objectives and activities.
  db.Register<Activity, Behaviour>("Activity");
  db.Register<ObjectiveHandler, Behaviour>("ObjectiveHandler");
  db.Register<PlayerTriggerRelay, Behaviour>("PlayerTriggerRelay");
  db.Register<enemyBot, Behaviour>("enemyBot");
  // Props.
  db.Register<Barriers, Behaviour>("Barriers");
  db.Register<YellowBox, Behaviour>("YellowBox");
  db.Register<HeartEmojies, Behaviour>("HeartEmojies");
  db.Register<Turnleft, Behaviour>("Turnleft");
  db.Register<Turnright, Behaviour>("Turnright");
  db.Register<turn, Behaviour>("turn");
  db.Register<onoff, Behaviour>("onoff");
  db.Register<offOnEnable, Behaviour>("offOnEnable");
  db.Register<currentobjectoff, Behaviour>("currentobjectoff");
  db.Register<HideAfter3f, Behaviour>("HideAfter3f");
  db.Register<emojidestruction, Behaviour>("emojidestruction");
  db.Register<DragonOffScript, Behaviour>("DragonOffScript");
  db.Register<EndCutscene, Behaviour>("EndCutscene");
  // What stands in the way, and the shared props placed beside each road.
  db.Register<Obstacle, Behaviour>("Obstacle");
  db.Register<TrafficCar, Behaviour>("TrafficCar");
  db.Register<PlaceSceneObjects, Behaviour>("PlaceSceneObjects");
  db.Register<OnEnableDelay, Behaviour>("OnEnableDelay");
  db.Register<Rotate, Behaviour>("Rotate");
  db.Register<imagecontroller, Behaviour>("imagecontroller");
  // The layout root.
  db.Register<LevelContent, Behaviour>("LevelContent");
  // Headless play.
  db.Register<LevelRoute, Behaviour>("LevelRoute");
}

}  // namespace game
