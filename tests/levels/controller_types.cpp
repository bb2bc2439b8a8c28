#include "tests/levels/level_test_fixture.h"

namespace level_test {

void RegisterControllerTypes(engine::ClassDb& db) {
  db.Register<game::GameController, engine::Behaviour>("GameController");
  db.Register<game::UIControlsManager, engine::Behaviour>("UIControlsManager");
  db.Register<game::BGM_Manager, engine::Behaviour>("BGM_Manager");
  db.Register<game::TimeController, engine::Behaviour>("TimeController");
}

}  // namespace level_test
