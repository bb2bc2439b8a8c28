#include "core/controls/bgm_manager.h"

#include <utility>

namespace game {

namespace {

// Field names of the clips, as scene data and bindings write them.
constexpr std::pair<const char*, engine::AudioClipRef BGM_Manager::*> kClips[] = {
    {"emojisound", &BGM_Manager::emojisound},   {"goodjobgirl", &BGM_Manager::goodjobgirl},
    {"finishpoint", &BGM_Manager::finishpoint}, {"checkpointsound", &BGM_Manager::checkpointsound},
    {"enginesound", &BGM_Manager::enginesound}, {"hooksound", &BGM_Manager::hooksound},
    {"barrierdown", &BGM_Manager::barrierdown}, {"portal", &BGM_Manager::portal},
    {"btnsound", &BGM_Manager::btnsound},
};

}  // namespace

void BGM_Manager::Bind(engine::ClassBuilder<BGM_Manager>& c) {
  c.field("oneshots", &BGM_Manager::oneshots, "the sound source the one-shots play on");
  for (const auto& [name, member] : kClips) c.field(name, member, "clip");
  c.op("playoneshot", &BGM_Manager::playoneshotNamed, "plays the named clip field once, as the source's clip");
  c.op("playhooksound", &BGM_Manager::playhooksoundNamed, "plays the named clip field once");
}

void BGM_Manager::Awake() { instance = this; }

void BGM_Manager::playoneshot(const engine::AudioClipRef& clip) {
  if (!oneshots || !clip) return;
  oneshots->clip = clip;
  oneshots->PlayOneShot(clip);
}

void BGM_Manager::playhooksound(const engine::AudioClipRef& clip) {
  if (oneshots && clip) oneshots->PlayOneShot(clip);
}

void BGM_Manager::Play(engine::AudioClipRef BGM_Manager::*clip) {
  if (instance) instance->playoneshot(instance.get()->*clip);
}

engine::AudioClipRef BGM_Manager::ClipNamed(const std::string& name) const {
  for (const auto& [fieldName, member] : kClips)
    if (name == fieldName) return this->*member;
  LogError("BGM_Manager: no clip field '" + name + "'");
  return nullptr;
}

}  // namespace game
