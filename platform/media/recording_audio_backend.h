// The headless audio sink: plays nothing, records every start so tests can
// check what was heard, keeps each playing voice's volume and pitch as a
// mixer would, and ends voices after their clip's length (divided by pitch)
// of unpaused real time, like a real device would.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/media/audio_backend.h"

namespace engine {

struct PlayedSound {
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  double realTime = 0;
  double gameTime = 0;
};

class RecordingAudioBackend final : public AudioBackend {
 public:
  int Start(const AudioClipRef& clip, const VoiceParams& params) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPitch(int voice, float pitch) override;
  void SetLoop(int voice, bool loop) override;
  bool IsPlaying(int voice) const override;
  void SetPaused(bool paused) override { paused_ = paused; }
  void SetBusGain(AudioBus bus, float gain) override { busGain_[static_cast<int>(bus)] = gain; }
  void SetMasterGain(float gain) override { masterGain_ = gain; }
  std::vector<VoiceState> Voices() const override;
  void Update(double realTime) override;

  bool paused() const { return paused_; }
  float busGain(AudioBus bus) const { return busGain_[static_cast<int>(bus)]; }
  float masterGain() const { return masterGain_; }
  // Voices playing now.
  int playingCount() const { return static_cast<int>(voices_.size()); }
  // Every start, in order.
  std::vector<PlayedSound> played;
  int stops = 0;  // voices stopped before their end

 private:
  struct Voice {
    std::string clip;
    double remaining;  // seconds of clip time left at pitch 1
    float volume;
    float pitch;
    bool loop;
    bool oneShot;
    AudioBus bus;
  };
  std::map<int, Voice> voices_;
  int nextVoice_ = 1;
  bool paused_ = false;
  std::array<float, kAudioBuses> busGain_{1, 1};
  float masterGain_ = 1;
  double lastUpdate_ = -1;
};

}  // namespace engine
