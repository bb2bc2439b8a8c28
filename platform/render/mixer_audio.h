// Sound output through SDL2_mixer for window mode.
#pragma once

namespace engine {

class Engine;

// Opens the audio device and makes it the engine's audio output. Returns
// false (with a logged warning) when no device opens; the silent recording
// sink then stays in place.
bool InstallMixerAudio(Engine& engine);

}  // namespace engine
