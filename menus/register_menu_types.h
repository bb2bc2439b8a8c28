// Registers the behaviours of the start-up screen, the main menu and the
// mode, level and vehicle selection.
#pragma once

namespace engine {
class ClassDb;
}

namespace game {

void RegisterMenuTypes(engine::ClassDb& db);

}  // namespace game
