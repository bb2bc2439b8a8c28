// Registration of the vehicle package, the motorbike package and the autopilot.
#pragma once

#include "platform/engine/class_db.h"

namespace engine {

// Needs RegisterPhysicsTypes first (vehicles drive Rigidbodies).
void RegisterVehicleTypes(ClassDb& db);

}  // namespace engine
