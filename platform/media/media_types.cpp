#include "platform/media/media_types.h"

#include "platform/media/audio_ducker.h"
#include "platform/media/audio_source.h"

namespace engine {

void RegisterMediaTypes(ClassDb& db) {
  db.Register<AudioSource, Behaviour>("AudioSource");
  db.Register<AudioDucker, Behaviour>("AudioDucker");
}

}  // namespace engine
