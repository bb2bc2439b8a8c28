// Registration of the gameplay core's behaviours.
#pragma once

namespace engine {
class ClassDb;
}

namespace game {

// Registers every core behaviour class under the name the scenes use.
// Needs the engine, widget, media, vehicle and ad classes registered first.
void RegisterCoreTypes(engine::ClassDb& db);

}  // namespace game
