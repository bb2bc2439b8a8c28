// Registration of the parking level behaviours.
#pragma once

namespace engine {
class ClassDb;
}

namespace game {

void RegisterParkingTypes(engine::ClassDb& db);

}  // namespace game
