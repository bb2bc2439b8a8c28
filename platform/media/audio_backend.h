// Where sound goes. Headless runs use RecordingAudioBackend (silent, keeps a
// record of what played); the window installs a mixer-backed one.
#pragma once

#include "platform/media/audio_clip.h"

namespace engine {

struct VoiceParams {
  float volume = 1;  // 0..1, mute already applied
  float pitch = 1;   // playback speed factor, > 0
  bool loop = false;
  bool oneShot = false;  // started by PlayOneShot
  double realTime = 0;   // engine real time at the start, seconds
  double gameTime = 0;   // engine game time at the start, seconds
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts playing the clip; returns a voice id (> 0), or 0 when it cannot play.
  virtual int Start(const AudioClipRef& clip, const VoiceParams& params) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetPitch(int voice, float pitch) = 0;
  virtual void SetLoop(int voice, bool loop) = 0;
  // False once the voice has ended or been stopped.
  virtual bool IsPlaying(int voice) const = 0;
  // Global pause: every voice holds its place until resumed.
  virtual void SetPaused(bool paused) = 0;
  // Once a frame, with the engine's real time.
  virtual void Update(double /*realTime*/) {}
};

}  // namespace engine
