// Where sound goes. Headless runs use RecordingAudioBackend (silent, keeps a
// record of what played); the window installs a mixer-backed one.
//
// A voice's loudness in the mix is its own volume times the gain of its bus
// (the music is ducked under ads) times the master gain (the whole mix is
// muted while the app is in the background).
#pragma once

#include <string>
#include <vector>

#include "platform/media/audio_clip.h"

namespace engine {

enum class AudioBus { Effects, Music };
inline constexpr int kAudioBuses = 2;

struct VoiceParams {
  float volume = 1;  // 0..1, mute already applied
  float pitch = 1;   // playback speed factor, > 0
  bool loop = false;
  bool oneShot = false;  // started by PlayOneShot
  double realTime = 0;   // engine real time at the start, seconds
  double gameTime = 0;   // engine game time at the start, seconds
  AudioBus bus = AudioBus::Effects;
};

// A playing voice as the mix has it now.
struct VoiceState {
  int voice = 0;
  std::string clip;
  float volume = 1;  // the voice's own
  float heard = 1;   // volume times its bus gain times the master gain
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  AudioBus bus = AudioBus::Effects;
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
  // 0..1 on top of the voices' own volumes: one bus, or the whole mix.
  virtual void SetBusGain(AudioBus bus, float gain) = 0;
  virtual void SetMasterGain(float gain) = 0;
  // The voices playing now, in the order they started.
  virtual std::vector<VoiceState> Voices() const = 0;
  // Once a frame, with the engine's real time.
  virtual void Update(double /*realTime*/) {}
};

}  // namespace engine
