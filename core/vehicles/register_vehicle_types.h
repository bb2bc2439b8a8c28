// Registers the vehicle spawners of the level scenes.
#pragma once

namespace engine {
class ClassDb;
}

namespace game {

void RegisterCoreVehicleTypes(engine::ClassDb& db);

}  // namespace game
