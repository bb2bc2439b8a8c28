#include "platform/media/audio_source.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/engine.h"

namespace engine {

void FieldTraits<AudioBus>::FromJson(AudioBus& v, const FieldSource& s) {
  if (s.IsNumber()) {
    const int i = s.AsInt();
    if (i < 0 || i >= kAudioBuses) s.Fail("audio bus " + std::to_string(i) + " is out of range 0..1");
    v = static_cast<AudioBus>(i);
    return;
  }
  std::string text = s.AsString();
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "effects")
    v = AudioBus::Effects;
  else if (text == "music")
    v = AudioBus::Music;
  else
    s.Fail("unknown audio bus '" + s.AsString() + "' (one of: Effects, Music)");
}

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      bus(other.bus) {}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    log().LogWarning("cannot play a disabled audio source on '" + name() + "'");
    return;
  }
  Audio& audio = Audio::Of(engine());
  if (main_) audio.backend().Stop(main_);
  main_ = 0;
  if (!clip) return;
  main_ = audio.Start(clip, VoiceParams{.volume = EffectiveVolume(), .pitch = pitch, .loop = loop, .bus = bus});
  sentVolume_ = EffectiveVolume();
  sentPitch_ = pitch;
  sentLoop_ = loop;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShotClip, float volumeScale) {
  if (!isActiveAndEnabled()) {
    log().LogWarning("cannot play a disabled audio source on '" + name() + "'");
    return;
  }
  if (!oneShotClip) return;
  AudioBackend& backend = Audio::Of(engine()).backend();
  std::erase_if(oneShots_, [&](const auto& v) { return !backend.IsPlaying(v.first); });
  if (int id = Audio::Of(engine()).Start(oneShotClip, VoiceParams{.volume = EffectiveVolume(volumeScale), .pitch = pitch, .oneShot = true, .bus = bus}))
    oneShots_.emplace_back(id, volumeScale);
}

void AudioSource::Stop() {
  AudioBackend& backend = Audio::Of(engine()).backend();
  if (main_) backend.Stop(main_);
  main_ = 0;
  for (const auto& [id, scale] : oneShots_) backend.Stop(id);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const { return main_ && Audio::Of(engine()).backend().IsPlaying(main_); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
  if (!main_ && oneShots_.empty()) return;
  AudioBackend& backend = Audio::Of(engine()).backend();
  const float v = EffectiveVolume();
  if (v != sentVolume_ || pitch != sentPitch_ || loop != sentLoop_) {
    if (main_) {
      backend.SetVolume(main_, v);
      backend.SetPitch(main_, pitch);
      backend.SetLoop(main_, loop);
    }
    for (const auto& [id, scale] : oneShots_) {
      backend.SetVolume(id, EffectiveVolume(scale));
      backend.SetPitch(id, pitch);
    }
    sentVolume_ = v;
    sentPitch_ = pitch;
    sentLoop_ = loop;
  }
}

}  // namespace engine
