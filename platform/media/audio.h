// The engine's audio service: the output backend, the clips under
// assets/sounds/, the global pause (what a listener's pause does in common
// engines), the music's ducking and the mute while the app has lost focus
// (a full-screen ad on a phone takes the app to the background). Audio::Of(engine)
// provides it on first use with the silent recording backend; the window
// installs its own with InstallAudioBackend.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/class_db.h"
#include "platform/media/audio_backend.h"
#include "platform/media/recording_audio_backend.h"

namespace engine {

class Engine;

class Audio {
 public:
  Audio(Engine& engine, std::unique_ptr<AudioBackend> backend);
  static Audio& Of(Engine& engine);

  AudioBackend& backend() { return *backend_; }
  // The recording backend when it is the one in use (headless), else null.
  RecordingAudioBackend* recorder() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  // A clip by name: assets/sounds/<name>.wav, loaded once. Null with *error
  // when missing or not a WAV file.
  AudioClipRef Clip(const std::string& name, std::string* error = nullptr);

  // Global pause: all sources hold their place; new plays start paused too.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // Ducking: while any holder asks, the music bus plays at the lowest gain
  // asked for (0..1); it comes back when the last holder lets go.
  void Duck(const void* holder, float gain);
  void Unduck(const void* holder);
  float musicGain() const;

  // The whole mix is silent while muted; the frame loop mutes it while the
  // application has no focus.
  void SetFocusMuted(bool muted);
  bool focusMuted() const { return focusMuted_; }

  // Starts a voice with the engine's current times filled in.
  int Start(const AudioClipRef& clip, VoiceParams params);

 private:
  void ApplyGains();
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::unordered_map<std::string, AudioClipRef> clips_;
  std::map<const void*, float> ducks_;
  bool paused_ = false;
  bool focusMuted_ = false;
};

// Replaces the audio output (the window's mixer); call before scenes play.
void InstallAudioBackend(Engine& engine, std::unique_ptr<AudioBackend> backend);

// Scene fields holding a clip name ("click") the clip by that name; null for
// null or "". A missing clip is a load error.
template <>
struct FieldTraits<AudioClipRef> {
  static constexpr const char* kName = "clip";
  static void FromJson(AudioClipRef& v, const FieldSource& s);
};

}  // namespace engine
