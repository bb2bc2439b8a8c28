// Registration of the in-level canvas.
#pragma once

namespace engine {
class ClassDb;
}

namespace game {

void RegisterCanvasTypes(engine::ClassDb& db);

}  // namespace game
