#include "platform/media/media_types.h"

#include "platform/media/audio_source.h"

namespace engine {

void RegisterMediaTypes(ClassDb& db) { db.Register<AudioSource, Behaviour>("AudioSource"); }

}  // namespace engine
