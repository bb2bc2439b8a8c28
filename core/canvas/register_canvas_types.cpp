#include "core/canvas/register_canvas_types.h"

#include "core/canvas/canvas_manager.h"
#include "platform/engine/class_db.h"

namespace game {

void RegisterCanvasTypes(engine::ClassDb& db) { db.Register<CanvasManager, engine::Behaviour>("CanvasManager"); }

}  // namespace game
