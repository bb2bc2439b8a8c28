// Registration of the ad engine's behaviours.
#pragma once

namespace engine {
class ClassDb;
}

namespace game {

// Registers every ad behaviour class under the name the scenes use.
void RegisterAdTypes(engine::ClassDb& db);

}  // namespace game
