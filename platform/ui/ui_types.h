// Registration of the widget components and the animator.
#pragma once

#include "platform/engine/class_db.h"

namespace engine {

void RegisterUiTypes(ClassDb& db);

}  // namespace engine
