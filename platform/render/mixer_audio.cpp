#include "platform/render/mixer_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/media/audio.h"

namespace engine {

namespace {

// SDL2_mixer owns the device and converts each clip to the device format;
// the voices are mixed here (from SDL_mixer's music hook) so that every
// voice can have its own pitch, volume, loop and bus. A voice's gain glides
// to a new value over one buffer, so volume steps (the engine's revs, the
// music's ducking, the mute) do not click. The hook runs on the audio
// thread: voices are shared under a mutex.
class MixerAudioBackend final : public AudioBackend {
 public:
  MixerAudioBackend(int rate, int channels) : rate_(rate), channels_(channels) {
    Mix_HookMusic(&MixerAudioBackend::Hook, this);
  }

  ~MixerAudioBackend() override {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int Start(const AudioClipRef& clip, const VoiceParams& p) override {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    std::lock_guard lock(mutex_);
    const int id = nextVoice_++;
    voices_[id] = Voice{chunk, clip->name, 0.0, p.volume, std::max(p.pitch, 0.01f), p.loop, false, p.oneShot, p.bus,
                        -1.0f};
    return id;
  }
  void Stop(int voice) override {
    std::lock_guard lock(mutex_);
    voices_.erase(voice);
  }
  void SetVolume(int voice, float v) override {
    With(voice, [v](Voice& x) { x.volume = v; });
  }
  void SetPitch(int voice, float p) override {
    With(voice, [p](Voice& x) { x.pitch = std::max(p, 0.01f); });
  }
  void SetLoop(int voice, bool l) override {
    With(voice, [l](Voice& x) { x.loop = l; });
  }
  bool IsPlaying(int voice) const override {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.done;
  }
  void SetPaused(bool paused) override {
    std::lock_guard lock(mutex_);
    paused_ = paused;
  }
  void SetBusGain(AudioBus bus, float gain) override {
    std::lock_guard lock(mutex_);
    busGain_[static_cast<int>(bus)] = gain;
  }
  void SetMasterGain(float gain) override {
    std::lock_guard lock(mutex_);
    masterGain_ = gain;
  }
  std::vector<VoiceState> Voices() const override {
    std::lock_guard lock(mutex_);
    std::vector<VoiceState> out;
    for (const auto& [id, v] : voices_)
      if (!v.done) out.push_back({id, v.clip, v.volume, paused_ ? 0.0f : Target(v), v.pitch, v.loop, v.oneShot, v.bus});
    return out;
  }
  void Update(double) override {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [](const auto& v) { return v.second.done; });
  }

 private:
  struct Voice {
    Mix_Chunk* chunk;
    std::string clip;
    double position;  // frames into the chunk
    float volume;
    float pitch;
    bool loop;
    bool done;
    bool oneShot;
    AudioBus bus;
    float gain;  // as mixed at the end of the last buffer; < 0 before the first
  };
  float Target(const Voice& v) const { return v.volume * busGain_[static_cast<int>(v.bus)] * masterGain_; }
  struct CachedChunk {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk;
  };

  template <class F>
  void With(int voice, F f) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) f(it->second);
  }

  Mix_Chunk* ChunkFor(const AudioClipRef& clip) {
    if (!clip) return nullptr;
    if (auto it = chunks_.find(clip.get()); it != chunks_.end() && !it->second.clip.expired()) return it->second.chunk;
    SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) return nullptr;
    std::lock_guard lock(mutex_);  // a stale chunk at the same address may still be mixed
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) {
      std::erase_if(voices_, [&](const auto& v) { return v.second.chunk == it->second.chunk; });
      Mix_FreeChunk(it->second.chunk);
    }
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
  }

  static void Hook(void* self, Uint8* stream, int len) { static_cast<MixerAudioBackend*>(self)->Mix(stream, len); }

  void Mix(Uint8* stream, int len) {
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int frames = len / (2 * channels_);
    acc_.assign(static_cast<size_t>(frames) * channels_, 0.0f);
    {
      std::lock_guard lock(mutex_);
      if (!paused_) {
        for (auto& [id, v] : voices_) {
          if (v.done) continue;
          const auto* src = reinterpret_cast<const int16_t*>(v.chunk->abuf);
          const int64_t srcFrames = v.chunk->alen / (2 * channels_);
          if (srcFrames <= 1) {
            v.done = true;
            continue;
          }
          const float target = Target(v);
          const float from = v.gain < 0 ? target : v.gain;
          v.gain = target;
          for (int f = 0; f < frames; ++f) {
            const float gain = from + (target - from) * static_cast<float>(f) / static_cast<float>(frames);
            if (v.position >= srcFrames - 1) {
              if (!v.loop) {
                v.done = true;
                break;
              }
              v.position = std::fmod(v.position, static_cast<double>(srcFrames - 1));
            }
            const auto i = static_cast<int64_t>(v.position);
            const float t = static_cast<float>(v.position - i);
            for (int c = 0; c < channels_; ++c) {
              const float a = src[i * channels_ + c], b = src[(i + 1) * channels_ + c];
              acc_[f * channels_ + c] += (a + (b - a) * t) * gain;
            }
            v.position += v.pitch;
          }
        }
      }
    }
    for (size_t i = 0; i < acc_.size(); ++i)
      out[i] = static_cast<int16_t>(std::clamp(acc_[i] + out[i], -32768.0f, 32767.0f));
  }

  const int rate_, channels_;
  mutable std::mutex mutex_;
  std::map<int, Voice> voices_;
  int nextVoice_ = 1;
  bool paused_ = false;
  std::array<float, kAudioBuses> busGain_{1, 1};
  float masterGain_ = 1;
  std::unordered_map<const AudioClip*, CachedChunk> chunks_;
  std::vector<float> acc_;  // audio thread only
};

}  // namespace

bool InstallMixerAudio(Engine& engine) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine.log().LogWarning(std::string("no audio device (") + SDL_GetError() + "); sound is silent");
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    engine.log().LogWarning(std::string("cannot open audio (") + Mix_GetError() + "); sound is silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS || channels < 1) {
    engine.log().LogWarning("audio device format is not 16-bit; sound is silent");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  InstallAudioBackend(engine, std::make_unique<MixerAudioBackend>(rate, channels));
  return true;
}

}  // namespace engine
