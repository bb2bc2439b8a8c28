// Registration and test reset of the parking level behaviours.
#pragma once

namespace engine {
class ClassDb;
}

namespace game {

void RegisterParkingTypes(engine::ClassDb& db);
void ResetParkingStatics();

}  // namespace game
