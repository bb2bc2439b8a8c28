// Registration of the drawing data components (camera, light, mesh
// renderer, sky). They carry no SDL or GL code: both run modes load them.
#pragma once

#include "platform/engine/class_db.h"

namespace engine {

void RegisterRenderDataTypes(ClassDb& db);

}  // namespace engine
