#include "platform/media/recording_audio_backend.h"

namespace engine {

int RecordingAudioBackend::Start(const AudioClipRef& clip, const VoiceParams& params) {
  if (!clip) return 0;
  played.push_back(
      {clip->name, params.volume, params.pitch, params.loop, params.oneShot, params.realTime, params.gameTime});
  const int id = nextVoice_++;
  voices_[id] = Voice{clip->name, clip->length, params.volume, params.pitch, params.loop, params.oneShot, params.bus};
  if (lastUpdate_ < 0) lastUpdate_ = params.realTime;
  return id;
}

void RecordingAudioBackend::Stop(int voice) {
  if (voices_.erase(voice)) ++stops;
}

void RecordingAudioBackend::SetVolume(int voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void RecordingAudioBackend::SetPitch(int voice, float pitch) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.pitch = pitch;
}

void RecordingAudioBackend::SetLoop(int voice, bool loop) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

bool RecordingAudioBackend::IsPlaying(int voice) const { return voices_.count(voice) != 0; }

std::vector<VoiceState> RecordingAudioBackend::Voices() const {
  std::vector<VoiceState> out;
  out.reserve(voices_.size());
  for (const auto& [id, v] : voices_) {
    const float heard = paused_ ? 0.0f : v.volume * busGain(v.bus) * masterGain_;
    out.push_back({id, v.clip, v.volume, heard, v.pitch, v.loop, v.oneShot, v.bus});
  }
  return out;
}

void RecordingAudioBackend::Update(double realTime) {
  const double dt = lastUpdate_ < 0 ? 0 : realTime - lastUpdate_;
  lastUpdate_ = realTime;
  if (paused_ || dt <= 0) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.loop) v.remaining -= dt * v.pitch;
    it = (!v.loop && v.remaining <= 0) ? voices_.erase(it) : std::next(it);
  }
}

}  // namespace engine
