#include "platform/media/asset_field.h"
#include "platform/media/audio.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/engine/scene_loader.h"

namespace engine {

namespace {

// Once a frame: mutes the mix while the app has no focus or is in the
// background (a full-screen ad is up) and advances the backend's clock.
class AudioPump final : public System {
 public:
  explicit AudioPump(Audio& audio) : audio_(audio) {}
  void BeginFrame(Engine& engine) override {
    audio_.SetFocusMuted(!engine.applicationFocused() || engine.applicationInBackground());
    audio_.backend().Update(engine.time().realtimeSinceStartup);
  }

 private:
  Audio& audio_;
};

}  // namespace

Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend) : engine_(engine), backend_(std::move(backend)) {}

Audio& Audio::Of(Engine& engine) {
  if (auto* audio = engine.Service<Audio>()) return *audio;
  Audio* audio = engine.Provide(std::make_unique<Audio>(engine, std::make_unique<RecordingAudioBackend>()));
  engine.AddSystem(std::make_unique<AudioPump>(*audio));
  return *audio;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = std::move(backend);
  backend_->SetPaused(paused_);
  ApplyGains();
}

void Audio::Duck(const void* holder, float gain) {
  ducks_[holder] = std::clamp(gain, 0.0f, 1.0f);
  ApplyGains();
}

void Audio::Unduck(const void* holder) {
  if (ducks_.erase(holder)) ApplyGains();
}

float Audio::musicGain() const {
  float gain = 1;
  for (const auto& [holder, g] : ducks_) gain = std::min(gain, g);
  return gain;
}

void Audio::SetFocusMuted(bool muted) {
  if (muted == focusMuted_) return;
  focusMuted_ = muted;
  ApplyGains();
}

void Audio::ApplyGains() {
  backend_->SetBusGain(AudioBus::Music, musicGain());
  backend_->SetMasterGain(focusMuted_ ? 0.0f : 1.0f);
}

AudioClipRef Audio::Clip(const std::string& name, std::string* error) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  const auto file = engine_.assetsPath() / "sounds" / (name + ".wav");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "no sound file " + file.string();
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string why;
  AudioClipRef clip = DecodeWav(ss.str(), name, &why);
  if (!clip) {
    if (error) *error = file.string() + ": " + why;
    return nullptr;
  }
  clips_[name] = clip;
  return clip;
}

void Audio::SetPaused(bool paused) {
  paused_ = paused;
  backend_->SetPaused(paused);
}

int Audio::Start(const AudioClipRef& clip, VoiceParams params) {
  params.realTime = engine_.time().realtimeSinceStartup;
  params.gameTime = engine_.time().time;
  return backend_->Start(clip, params);
}

void InstallAudioBackend(Engine& engine, std::unique_ptr<AudioBackend> backend) {
  Audio::Of(engine).SetBackend(std::move(backend));
}

void FieldTraits<AudioClipRef>::FromJson(AudioClipRef& v, const FieldSource& s) {
  NamedAssetFromJson(v, s, "sound clip", [&](const std::string& name, std::string* error) {
    return Audio::Of(s.context().engine()).Clip(name, error);
  });
}

}  // namespace engine
