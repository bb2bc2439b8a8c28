// Side views of the promoted apps' vehicles, facing right, standing on the
// line y = ground, about 200 * s pixels long, centred on x = cx.
#pragma once

#include "canvas.h"

namespace house_art {

enum class Vehicle { Racer, TowTruck, Motorbike, Bus, Tanker, WashedCar };

void DrawVehicle(Canvas& c, Vehicle kind, float cx, float ground, float s, Rgba body, Rgba accent);

}  // namespace house_art
