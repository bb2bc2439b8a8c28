#include "core/parking/register_parking_types.h"
#include "core/register_core_types.h"
#include "tests/levels/level_test_fixture.h"

namespace level_test {

void RegisterControllerTypes(engine::ClassDb& db) {
  game::RegisterCoreTypes(db);
  game::RegisterParkingTypes(db);
  db.Register<game::GameController, engine::Behaviour>("GameController");
  db.Register<game::UIControlsManager, engine::Behaviour>("UIControlsManager");
  db.Register<game::BGM_Manager, engine::Behaviour>("BGM_Manager");
  db.Register<game::TimeController, engine::Behaviour>("TimeController");
}

}  // namespace level_test
