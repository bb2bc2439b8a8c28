// A sound source on an object: one main clip (Play/Stop) plus one-shots that
// play over it. Volume, pitch and loop changes reach the playing sound at
// the end of the frame. A source on the music bus is ducked under ads.
#pragma once

#include <vector>

#include "platform/engine/class_db.h"
#include "platform/media/audio.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  AudioClipRef clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // speed factor
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // plays the clip whenever the source becomes enabled
  AudioBus bus = AudioBus::Effects;

  AudioSource() = default;
  AudioSource(const AudioSource& other);  // a copy does not share the playing sounds

  // Plays the clip from the start, replacing the main sound (one-shots go on).
  void Play();
  // Plays `oneShotClip` once over whatever is playing, at volume * volumeScale.
  void PlayOneShot(const AudioClipRef& oneShotClip, float volumeScale = 1);
  // Stops the main sound and every one-shot of this source.
  void Stop();
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  static void Bind(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip, "clip name under assets/sounds");
    c.field("volume", &AudioSource::volume, "0..1");
    c.field("pitch", &AudioSource::pitch, "playback speed factor");
    c.field("loop", &AudioSource::loop, "repeat the main clip");
    c.field("mute", &AudioSource::mute, "silence without stopping");
    c.field("playOnAwake", &AudioSource::playOnAwake, "play the clip when enabled");
    c.field("bus", &AudioSource::bus, "Effects or Music (ducked under ads)");
    c.op("Play", &AudioSource::Play, "plays the clip from the start");
    c.op("Stop", &AudioSource::Stop, "stops every sound of this source");
  }

 private:
  float EffectiveVolume(float scale = 1) const { return mute ? 0.0f : Mathf::Clamp01(volume * scale); }
  int main_ = 0;
  std::vector<std::pair<int, float>> oneShots_;  // voice, volume scale
  float sentVolume_ = -1, sentPitch_ = -1;
  bool sentLoop_ = false;
};

// Scene fields naming a bus: "Effects" or "Music" (any case), or 0..1.
template <>
struct FieldTraits<AudioBus> {
  static constexpr const char* kName = "AudioBus";
  static void FromJson(AudioBus& v, const FieldSource& s);
};

// The global pause of all sound.
inline void SetAudioPaused(Engine& engine, bool paused) { Audio::Of(engine).SetPaused(paused); }
inline bool AudioPaused(Engine& engine) { return Audio::Of(engine).paused(); }

}  // namespace engine
