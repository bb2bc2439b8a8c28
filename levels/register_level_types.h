// Registration and test reset of the level content behaviours.
#pragma once

namespace engine {
class ClassDb;
}

namespace game {

// Registers every level content class under the name the scenes use.
void RegisterLevelTypes(engine::ClassDb& db);

// Puts the level content's static instances back to their launch values (tests).
void ResetLevelStatics();

}  // namespace game
