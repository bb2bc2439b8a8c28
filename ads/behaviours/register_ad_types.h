// Registration and test reset of the ad engine's behaviours.
#pragma once

namespace engine {
class ClassDb;
}

namespace game {

// Registers every ad behaviour class under the name the scenes use.
void RegisterAdTypes(engine::ClassDb& db);

// Puts every static of the ad engine back to its launch value: AdIDs, the
// behaviours' instances and flags, videocomplete (tests).
void ResetAdStatics();

}  // namespace game
