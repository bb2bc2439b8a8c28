// Registration of the level content behaviours.
#pragma once

namespace engine {
class ClassDb;
}

namespace game {

// Registers every level content class under the name the scenes use.
void RegisterLevelTypes(engine::ClassDb& db);

}  // namespace game
