/*
 * Registers the core types, then the parking types, in the level tests' class database.
 */
#include "core/parking/register_parking_types.h"
#include "core/register_core_types.h"
#include "tests/levels/level_test_fixture.h"

namespace level_test {

void RegisterControllerTypes(engine::ClassDb& db) {
  game::RegisterCoreTypes(db);
  game::RegisterParkingTypes(db);
}

}  // namespace level_test
