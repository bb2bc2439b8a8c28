#include "platform/media/audio_source.h"

#include "platform/engine/engine.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake) {}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    log().LogWarning("cannot play a disabled audio source on '" + name() + "'");
    return;
  }
  Audio& audio = Audio::Of(engine());
  if (main_) audio.backend().Stop(main_);
  main_ = 0;
  if (!clip) return;
  main_ = audio.Start(clip, VoiceParams{EffectiveVolume(), pitch, loop, false});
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
  if (int id = Audio::Of(engine()).Start(oneShotClip, VoiceParams{EffectiveVolume(volumeScale), pitch, false, true}))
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
