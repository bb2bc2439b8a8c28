#include "platform/media/audio_ducker.h"

#include "platform/engine/engine.h"
#include "platform/media/audio.h"

namespace engine {

void AudioDucker::OnEnable() { Audio::Of(engine()).Duck(this, musicVolume); }

void AudioDucker::OnDisable() { Audio::Of(engine()).Unduck(this); }

}  // namespace engine
