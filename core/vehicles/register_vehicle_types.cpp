#include "core/vehicles/register_vehicle_types.h"

#include "core/vehicles/instantiate_player.h"
#include "core/vehicles/load_players_parking.h"
#include "platform/engine/class_db.h"

namespace game {

void RegisterCoreVehicleTypes(engine::ClassDb& db) {
  db.Register<InstantiatePlayer, engine::Behaviour>("InstantiatePlayer");
  db.Register<Load_playersParking, engine::Behaviour>("Load_playersParking");
}

}  // namespace game
