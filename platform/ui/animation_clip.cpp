#include "platform/ui/animation_clip.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/engine/engine.h"
#include "platform/engine/scene_loader.h"
#include "platform/ui/named_enum.h"

namespace engine {

namespace {

inline constexpr EnumNames<AnimatedProperty, 5> kPropertyNames{{{
    {"localPosition", AnimatedProperty::LocalPosition},
    {"localRotation", AnimatedProperty::LocalRotation},
    {"localScale", AnimatedProperty::LocalScale},
    {"active", AnimatedProperty::Active},
    {"alpha", AnimatedProperty::Alpha},
}}};

AnimatedProperty ParseProperty(const FieldSource& s) {
  AnimatedProperty p{};
  NamedEnumTraits<AnimatedProperty, kPropertyNames>::FromJson(p, s);
  return p;
}

bool IsVectorProperty(AnimatedProperty p) {
  return p == AnimatedProperty::LocalPosition || p == AnimatedProperty::LocalRotation ||
         p == AnimatedProperty::LocalScale;
}

Arg ParseEventArg(const FieldSource& a) {
  if (a.IsBool()) return Arg(a.AsBool());
  if (a.IsString()) return Arg(a.AsString());
  if (a.IsNumber()) {
    const double d = a.AsDouble();
    if (d == static_cast<int>(d)) return Arg(static_cast<int>(d));
    return Arg(static_cast<float>(d));
  }
  a.Fail("an event argument is an int, float, string or bool");
}

// Clips and controllers named in scene data, from assets/animations/, parsed
// once per engine.
class AnimationLibrary {
 public:
  static AnimationLibrary& Of(Engine& engine) {
    if (auto* lib = engine.Service<AnimationLibrary>()) return *lib;
    return *engine.Provide(std::make_unique<AnimationLibrary>());
  }

  template <class T, class Parse>
  std::shared_ptr<const T> Get(std::unordered_map<std::string, std::shared_ptr<const T>>& cache,
                               const std::string& name, const FieldSource& where, Parse parse) {
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const auto file = where.context().engine().assetsPath() / "animations" / (name + ".json");
    std::ifstream in(file);
    if (!in) where.Fail("no animation file " + file.string());
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) where.Fail(file.string() + " is not valid JSON");
    LoadContext context(where.context().engine(), file.string());
    auto value = std::make_shared<const T>(parse(FieldSource(&j, &context, name), name));
    cache[name] = value;
    return value;
  }

  std::unordered_map<std::string, AnimationClipRef> clips;
  std::unordered_map<std::string, AnimatorControllerRef> controllers;
};

void CheckKeys(const FieldSource& s, const std::vector<std::string>& allowed) {
  for (const auto& k : s.Keys())
    if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) s.Fail("unknown key '" + k + "'");
}

}  // namespace

Vector3 AnimationTrack::Sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimationKey& k) { return v < k.time; });
  const auto prev = next - 1;
  if (property == AnimatedProperty::Active) return prev->value;
  const float span = next->time - prev->time;
  const float u = span > 0 ? (t - prev->time) / span : 1;
  return Vector3::Lerp(prev->value, next->value, u);
}

int AnimatorController::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

AnimationClip ParseAnimationClip(const FieldSource& s, std::string name) {
  if (!s.IsObject()) s.Fail("an animation clip is an object with tracks and events");
  CheckKeys(s, {"name", "length", "loop", "tracks", "events"});
  AnimationClip clip;
  clip.name = s.Has("name") ? s["name"].AsString() : std::move(name);
  float last = 0;
  if (s.Has("tracks")) {
    const FieldSource tracks = s["tracks"];
    for (size_t i = 0; i < tracks.Size(); ++i) {
      const FieldSource t = tracks.At(i);
      CheckKeys(t, {"path", "property", "keys"});
      AnimationTrack track;
      track.path = t.Has("path") ? t["path"].AsString() : "";
      track.property = ParseProperty(t["property"]);
      const FieldSource keys = t["keys"];
      if (!keys.IsArray() || keys.Size() == 0) keys.Fail("a track needs keys: [[time, value], ...]");
      for (size_t k = 0; k < keys.Size(); ++k) {
        const FieldSource key = keys.At(k);
        if (!key.IsArray() || key.Size() != 2) key.Fail("a key is [time, value]");
        AnimationKey ak;
        ak.time = key.At(0).AsFloat();
        const FieldSource v = key.At(1);
        if (IsVectorProperty(track.property))
          ak.value = v.AsVector3();
        else if (track.property == AnimatedProperty::Active)
          ak.value.x = v.AsBool() ? 1.0f : 0.0f;
        else
          ak.value.x = v.AsFloat();
        last = std::max(last, ak.time);
        track.keys.push_back(ak);
      }
      std::stable_sort(track.keys.begin(), track.keys.end(),
                       [](const auto& a, const auto& b) { return a.time < b.time; });
      clip.tracks.push_back(std::move(track));
    }
  }
  if (s.Has("events")) {
    const FieldSource events = s["events"];
    for (size_t i = 0; i < events.Size(); ++i) {
      const FieldSource e = events.At(i);
      CheckKeys(e, {"time", "op", "arg"});
      AnimationEvent ev;
      ev.time = e["time"].AsFloat();
      ev.operation = e["op"].AsString();
      if (e.Has("arg")) ev.arg = ParseEventArg(e["arg"]);
      last = std::max(last, ev.time);
      clip.events.push_back(std::move(ev));
    }
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
  }
  clip.length = s.Has("length") ? s["length"].AsFloat() : last;
  clip.loop = s.Has("loop") && s["loop"].AsBool();
  return clip;
}

AnimatorController ParseAnimatorController(const FieldSource& s, std::string name) {
  if (!s.IsObject() || !s.Has("states")) s.Fail("an animator controller is an object with states");
  CheckKeys(s, {"name", "states", "default", "transitions"});
  AnimatorController c;
  c.name = s.Has("name") ? s["name"].AsString() : std::move(name);
  const FieldSource states = s["states"];
  for (size_t i = 0; i < states.Size(); ++i) {
    const FieldSource st = states.At(i);
    CheckKeys(st, {"name", "clip", "speed"});
    AnimatorState state;
    state.name = st["name"].AsString();
    if (st.Has("clip")) FieldTraits<AnimationClipRef>::FromJson(state.clip, st["clip"]);
    if (st.Has("speed")) state.speed = st["speed"].AsFloat();
    c.states.push_back(std::move(state));
  }
  if (c.states.empty()) s.Fail("an animator controller needs at least one state");
  if (s.Has("default")) {
    c.defaultState = c.FindState(s["default"].AsString());
    if (c.defaultState < 0) s["default"].Fail("no state named '" + s["default"].AsString() + "'");
  }
  if (s.Has("transitions")) {
    const FieldSource list = s["transitions"];
    for (size_t i = 0; i < list.Size(); ++i) {
      const FieldSource t = list.At(i);
      CheckKeys(t, {"from", "to", "trigger", "onEnd"});
      AnimatorTransition tr;
      tr.from = t.Has("from") ? t["from"].AsString() : "Any";
      tr.to = t["to"].AsString();
      if (t.Has("trigger")) tr.trigger = t["trigger"].AsString();
      const bool onEnd = t.Has("onEnd") && t["onEnd"].AsBool();
      if (tr.trigger.empty() == !onEnd) t.Fail("a transition has either a trigger or \"onEnd\": true");
      if (tr.from != "Any" && c.FindState(tr.from) < 0) t.Fail("no state named '" + tr.from + "'");
      if (c.FindState(tr.to) < 0) t.Fail("no state named '" + tr.to + "'");
      c.transitions.push_back(std::move(tr));
    }
  }
  return c;
}

void FieldTraits<AnimationClipRef>::FromJson(AnimationClipRef& v, const FieldSource& s) {
  if (s.IsNull()) {
    v = nullptr;
  } else if (s.IsString()) {
    auto& lib = AnimationLibrary::Of(s.context().engine());
    v = lib.Get(lib.clips, s.AsString(), s,
                [](const FieldSource& f, const std::string& n) { return ParseAnimationClip(f, n); });
  } else {
    v = std::make_shared<const AnimationClip>(ParseAnimationClip(s, {}));
  }
}

void FieldTraits<AnimatorControllerRef>::FromJson(AnimatorControllerRef& v, const FieldSource& s) {
  if (s.IsNull()) {
    v = nullptr;
  } else if (s.IsString()) {
    auto& lib = AnimationLibrary::Of(s.context().engine());
    v = lib.Get(lib.controllers, s.AsString(), s,
                [](const FieldSource& f, const std::string& n) { return ParseAnimatorController(f, n); });
  } else {
    v = std::make_shared<const AnimatorController>(ParseAnimatorController(s, {}));
  }
}

}  // namespace engine
