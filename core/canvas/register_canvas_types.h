// Registration and test reset of the in-level canvas.
#pragma once

namespace engine {
class ClassDb;
}

namespace game {

void RegisterCanvasTypes(engine::ClassDb& db);
void ResetCanvasStatics();

}  // namespace game
