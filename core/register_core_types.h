// Registration and test reset of the gameplay core's behaviours.
#pragma once

namespace engine {
class ClassDb;
}

namespace game {

// Registers every core behaviour class under the name the scenes use.
// Needs the engine, widget, media, vehicle and ad classes registered first.
void RegisterCoreTypes(engine::ClassDb& db);

// Puts every static of the core back to its launch value: GlobalScripts and
// the behaviours' instances and flags (tests).
void ResetCoreStatics();

}  // namespace game
