// The animator: plays the states of a controller (or one clip) on its
// object's children. Triggers switch states through the controller's
// transitions; events call operations by name on the object's behaviours.
// Enabling the animator (or activating its object) starts over from the
// default state; disabling it holds the pose where it is, and
// WriteDefaultValues puts back what it moved (the values each animated
// property had before the animator first wrote it).
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/class_db.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/named_enum.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

inline constexpr EnumNames<AnimatorUpdateMode, 2> kAnimatorUpdateModeNames{{{
    {"Normal", AnimatorUpdateMode::Normal},
    {"UnscaledTime", AnimatorUpdateMode::UnscaledTime},
}}};

template <>
struct FieldTraits<AnimatorUpdateMode> : NamedEnumTraits<AnimatorUpdateMode, kAnimatorUpdateModeNames> {};

class Animator : public Behaviour {
 public:
  AnimatorControllerRef controller;                            // states and transitions
  AnimationClipRef clip;                                       // without a controller: one state playing this clip
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  // game time, or real time through pauses
  float speed = 1;

  Animator() = default;
  Animator(const Animator& other);

  // Sets a trigger; it stays set until a transition uses it (or ResetTrigger).
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // Jumps to a state by name, from its start.
  void Play(const std::string& stateName);
  // Restores every property the animator has written to its value from
  // before the first write (pose, visibility, alpha). Call after disabling
  // to leave the objects as they were before the animation ran.
  void WriteDefaultValues();

  // The current state's name ("" when there is none) and its time in seconds.
  std::string currentState() const;
  float stateTime() const { return time_; }
  bool HasTrigger(const std::string& name) const { return triggers_.count(name) != 0; }

  void OnEnable() override;
  void Update() override;

  static void Bind(ClassBuilder<Animator>& c) {
    c.field("controller", &Animator::controller, "controller name under assets/animations, or inline");
    c.field("clip", &Animator::clip, "single clip when there is no controller");
    c.field("updateMode", &Animator::updateMode, "Normal (game time) or UnscaledTime");
    c.field("speed", &Animator::speed, "playback speed factor");
    c.op("SetTrigger", &Animator::SetTrigger, "sets a named trigger");
    c.op("ResetTrigger", &Animator::ResetTrigger, "clears a named trigger");
    c.op("Play", &Animator::Play, "jumps to a state");
    c.op("WriteDefaultValues", &Animator::WriteDefaultValues, "puts back what the animation moved");
  }

 private:
  const AnimatorController& Controller() const;
  void Enter(int state);
  // Advances by dt: applies the pose, fires the events passed, follows end transitions.
  void Advance(float dt);
  void Apply(const AnimationClip& clip, float t);
  // Remembers a property's value the first time the animator writes it.
  void RememberDefault(Transform& target, const std::string& path, AnimatedProperty property);
  void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
  bool TakeTriggeredTransition();

  int state_ = -1;
  float time_ = 0;
  bool fresh_ = false;  // entered and not yet evaluated: events at time 0 are due
  std::set<std::string> triggers_;
  AnimatorController single_;  // wraps `clip` when there is no controller
  std::map<std::pair<std::string, AnimatedProperty>, Vector3> defaults_;  // by child path and property
};

}  // namespace engine
