#include "core/parking/register_parking_types.h"

#include "core/parking/levels_manager.h"
#include "core/parking/parking_clock.h"
#include "core/parking/ui_manager_parking.h"
#include "platform/engine/class_db.h"

namespace game {

void RegisterParkingTypes(engine::ClassDb& db) {
  db.Register<UI_managerParking, engine::Behaviour>("UI_managerParking");
  db.Register<Levels_Manager, engine::Behaviour>("Levels_Manager");
  db.Register<ParkingClock, engine::Behaviour>("ParkingClock");
}

}  // namespace game
