// Animation data: clips of keyframed child properties with events, and
// controllers (states playing clips, switched by triggers or at a clip's
// end). Both come from scene data or from assets/animations/<name>.json.
//
//   clip:       {"length": 1, "loop": false,
//                "tracks": [{"path": "Arm", "property": "localRotation", "keys": [[0, [0, 0, 0]], [1, [0, 0, 90]]]},
//                           {"path": "", "property": "active", "keys": [[0.5, false]]}],
//                "events": [{"time": 1, "op": "OffAnim", "arg": 2}]}
//   controller: {"states": [{"name": "Idle", "clip": "barrier_idle"}, {"name": "Down", "clip": {...}, "speed": 1}],
//                "default": "Idle",
//                "transitions": [{"from": "Idle", "to": "Down", "trigger": "down"},
//                                {"from": "Down", "to": "Idle", "onEnd": true},
//                                {"from": "Any", "to": "Idle", "trigger": "reset"}]}
//
// Track properties: localPosition, localRotation (Euler degrees), localScale
// (3 numbers, interpolated linearly), active (a flag, held until the next
// key) and alpha (0..1, the colour alpha of every widget graphic on the
// target). A path is a child path from the animator's object; "" is itself.
// Events call an operation by name on every behaviour of the animator's
// object, with an optional int, float, string or bool argument.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/class_db.h"

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale, Active, Alpha };

struct AnimationKey {
  float time = 0;
  Vector3 value;  // flags and alpha use x
};

struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<AnimationKey> keys;  // sorted by time

  // The value at time t: linear between keys, held before the first and
  // after the last; flags step.
  Vector3 Sample(float t) const;
};

struct AnimationEvent {
  float time = 0;
  std::string operation;
  Arg arg;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds; defaults to the last key or event time
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

struct AnimatorState {
  std::string name;
  AnimationClipRef clip;  // may be null: an empty state
  float speed = 1;
};

struct AnimatorTransition {
  std::string from;  // a state name, or "Any"
  std::string to;
  std::string trigger;  // empty: taken when the from-state's clip ends (onEnd)
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorState> states;
  int defaultState = 0;
  std::vector<AnimatorTransition> transitions;

  int FindState(std::string_view n) const;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

// Parsing from scene data; errors name the place in the file.
AnimationClip ParseAnimationClip(const FieldSource& s, std::string name);
AnimatorController ParseAnimatorController(const FieldSource& s, std::string name);

// A clip field: a name (assets/animations/<name>.json) or an inline clip.
template <>
struct FieldTraits<AnimationClipRef> {
  static constexpr const char* kName = "animation clip";
  static void FromJson(AnimationClipRef& v, const FieldSource& s);
};

// A controller field: a name (assets/animations/<name>.json) or inline.
template <>
struct FieldTraits<AnimatorControllerRef> {
  static constexpr const char* kName = "animator controller";
  static void FromJson(AnimatorControllerRef& v, const FieldSource& s);
};

}  // namespace engine
