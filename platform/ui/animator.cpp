#include "platform/ui/animator.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/graphic.h"

namespace engine {

Animator::Animator(const Animator& other)
    : Behaviour(other),
      controller(other.controller),
      clip(other.clip),
      updateMode(other.updateMode),
      speed(other.speed) {}

const AnimatorController& Animator::Controller() const { return controller ? *controller : single_; }

void Animator::SetTrigger(const std::string& name) { triggers_.insert(name); }
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

void Animator::Play(const std::string& stateName) {
  const int s = Controller().FindState(stateName);
  if (s < 0) {
    LogError("animator on '" + name() + "' has no state '" + stateName + "'");
    return;
  }
  Enter(s);
}

std::string Animator::currentState() const {
  const auto& c = Controller();
  return state_ >= 0 && state_ < static_cast<int>(c.states.size()) ? c.states[state_].name : "";
}

void Animator::OnEnable() {
  single_ = {};
  if (!controller && clip) single_.states.push_back({clip->name.empty() ? "Default" : clip->name, clip, 1});
  triggers_.clear();
  state_ = -1;
  if (!Controller().states.empty()) Enter(Controller().defaultState);
}

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  fresh_ = true;
}

bool Animator::TakeTriggeredTransition() {
  const auto& c = Controller();
  const std::string current = currentState();
  for (const auto& t : c.transitions) {
    if (t.trigger.empty() || !triggers_.count(t.trigger)) continue;
    if (t.from != "Any" && t.from != current) continue;
    triggers_.erase(t.trigger);
    Enter(c.FindState(t.to));
    return true;
  }
  return false;
}

void Animator::Update() {
  if (Controller().states.empty()) return;
  const float dt =
      (updateMode == AnimatorUpdateMode::UnscaledTime ? time().unscaledDeltaTime : time().deltaTime) * speed;
  TakeTriggeredTransition();
  Advance(dt);
}

void Animator::Advance(float dt) {
  const auto& c = Controller();
  // End transitions may chain through empty states; bound the steps.
  for (int guard = 0; guard < 8 && state_ >= 0; ++guard) {
    const AnimatorState& st = c.states[state_];
    const AnimationClip* cl = st.clip.get();
    const float step = dt * st.speed;
    const float from = time_;
    const bool includeFrom = fresh_;
    fresh_ = false;
    if (!cl) return;
    const float length = cl->length;
    if (cl->loop && length > 0) {
      float to = from + step;
      // Events over each wrap of the loop, in order.
      float segStart = from;
      bool incl = includeFrom;
      while (to >= length) {
        FireEvents(*cl, segStart, length, incl);
        if (!IsAlive() || !isActiveAndEnabled() || state_ < 0 || &c.states[state_] != &st) return;
        to -= length;
        segStart = 0;
        incl = true;
      }
      FireEvents(*cl, segStart, to, incl);
      time_ = to;
      Apply(*cl, time_);
      return;
    }
    const float to = std::min(from + step, length);
    time_ = to;
    Apply(*cl, to);
    FireEvents(*cl, from, to, includeFrom);
    if (!isActiveAndEnabled() || &c.states[state_] != &st || to < length) return;
    // The clip has ended: follow an end transition from this state, if any.
    const AnimatorTransition* next = nullptr;
    for (const auto& t : c.transitions)
      if (t.trigger.empty() && t.from == st.name) next = next ? next : &t;
    if (!next) return;
    dt = (from + step - length) / std::max(st.speed, 1e-6f);  // carry the rest of the frame into the next state
    Enter(c.FindState(next->to));
  }
}

namespace {

float FirstAlpha(const GameObject& o) {
  const auto graphics = o.GetComponents<Graphic>();
  return graphics.empty() ? 1.0f : graphics.front()->color.a;
}

void Write(Transform& target, AnimatedProperty property, const Vector3& v) {
  switch (property) {
    case AnimatedProperty::LocalPosition:
      target.SetLocalPosition(v);
      break;
    case AnimatedProperty::LocalRotation:
      target.SetLocalEulerAngles(v);
      break;
    case AnimatedProperty::LocalScale:
      target.SetLocalScale(v);
      break;
    case AnimatedProperty::Active: {
      GameObject& o = target.gameObject();
      if (o.activeSelf() != (v.x > 0.5f)) o.SetActive(v.x > 0.5f);
      break;
    }
    case AnimatedProperty::Alpha:
      for (Graphic* g : target.gameObject().GetComponents<Graphic>()) g->color.a = Mathf::Clamp01(v.x);
      break;
  }
}

}  // namespace

void Animator::RememberDefault(Transform& target, const std::string& path, AnimatedProperty property) {
  const auto key = std::make_pair(path, property);
  if (defaults_.count(key)) return;
  Vector3 v;
  switch (property) {
    case AnimatedProperty::LocalPosition:
      v = target.localPosition();
      break;
    case AnimatedProperty::LocalRotation:
      v = target.localEulerAngles();
      break;
    case AnimatedProperty::LocalScale:
      v = target.localScale();
      break;
    case AnimatedProperty::Active:
      v.x = target.gameObject().activeSelf() ? 1.0f : 0.0f;
      break;
    case AnimatedProperty::Alpha:
      v.x = FirstAlpha(target.gameObject());
      break;
  }
  defaults_.emplace(key, v);
}

void Animator::WriteDefaultValues() {
  for (const auto& [key, v] : defaults_) {
    Transform* target = key.first.empty() ? &transform() : transform().Find(key.first);
    if (target) Write(*target, key.second, v);
  }
}

void Animator::Apply(const AnimationClip& cl, float t) {
  for (const auto& track : cl.tracks) {
    Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
    if (!target) continue;
    RememberDefault(*target, track.path, track.property);
    Write(*target, track.property, track.Sample(t));
  }
}

void Animator::FireEvents(const AnimationClip& cl, float from, float to, bool includeFrom) {
  for (const auto& e : cl.events) {
    const bool due = (includeFrom ? e.time >= from : e.time > from) && e.time <= to;
    if (!due) continue;
    GameObject& self = gameObject();
    bool handled = engine().SendMessage(self, e.operation, e.arg);
    // A whole number in the clip may be meant for a float operation.
    if (!handled && e.arg.type() == ArgType::Int)
      handled = engine().SendMessage(self, e.operation, Arg(static_cast<float>(std::get<int>(e.arg.value))));
    if (!handled) LogError("animation event '" + e.operation + "' has no receiver on '" + self.name() + "'");
    if (!IsAlive() || !isActiveAndEnabled()) return;
  }
}

}  // namespace engine
