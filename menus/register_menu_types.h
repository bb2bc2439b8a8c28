// Registers the behaviours of the start-up screen, the main menu and the
// mode, level and vehicle selection; ResetMenuStatics puts their statics
// back to their launch values (tests).
#pragma once

namespace engine {
class ClassDb;
}

namespace game {

void RegisterMenuTypes(engine::ClassDb& db);
void ResetMenuStatics();

}  // namespace game
