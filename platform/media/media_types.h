// Registration of the media components (the audio source and the music ducker).
#pragma once

#include "platform/engine/class_db.h"

namespace engine {

void RegisterMediaTypes(ClassDb& db);

}  // namespace engine
