// Components and behaviours.
//
// Lifecycle of a Behaviour, in the order the hooks fire:
//   Awake         once, when its object is first active in the hierarchy (scene
//                 load, copy, first activation), even while the behaviour is
//                 disabled; never for an object that is never activated.
//   OnEnable      after Awake, and whenever the behaviour becomes enabled while
//                 its object is active. Awake and OnEnable run inside the call
//                 that caused them (a copy made mid-frame is awake on return).
//   Start         once, before the first Update, only while enabled. In a newly
//                 loaded scene every Awake/OnEnable runs before any Start.
//                 Pending Starts run before each phase of the frame, the
//                 main-thread queue included, so no callback of the frame
//                 reaches a behaviour that has not started.
//   FixedUpdate   every physics step (game time; none at time scale 0).
//   Update        every frame while enabled and active.
//   LateUpdate    every frame after routines have run.
//   OnDisable     when disabled, deactivated or about to be destroyed.
//   OnDestroy     once, when the object or the behaviour is destroyed. A hook
//                 may destroy its own object, even at once: the object tests
//                 false from then on, and its memory lasts to the frame's end.
// Event hooks: OnTriggerEnter/Exit and OnCollisionEnter from the physics step
// (also while disabled), OnApplicationFocus on focus loss and return,
// OnPointerClick when a widget on the object is clicked.
//
// Deactivating an object ends the routines of its behaviours for good;
// disabling one behaviour stops its updates but not its routines. Delayed and
// repeated calls survive both and end on cancel or destruction.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;
struct ClassInfo;
struct Time;
class Logger;

class Behaviour;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), classInfo_(other.classInfo_) {}
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  // Class-database entry of this component's class (null for unregistered ones).
  const ClassInfo* classInfo() const { return classInfo_; }
  // This component as a behaviour, or null: the engine's passes over
  // components ask this instead of paying for a dynamic_cast each time.
  virtual Behaviour* AsBehaviour() { return nullptr; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Shortcuts to the engine's clock, console and random source.
  Time& time() const;
  Logger& log() const;
  void Log(std::string_view text) const;
  void LogError(std::string_view text) const;

 private:
  friend class GameObject;
  friend class ObjectStore;
  GameObject* owner_ = nullptr;
  const ClassInfo* classInfo_ = nullptr;
};

// Which hooks a behaviour class overrides; lets the engine keep per-hook lists.
enum HookBits : unsigned {
  kHookUpdate = 1,
  kHookLateUpdate = 2,
  kHookFixedUpdate = 4,
};
// The engine's per-hook lists, one slot index per behaviour in each.
enum class HookSlot { Update, LateUpdate, FixedUpdate };

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_), hooks_(other.hooks_) {}

  Behaviour* AsBehaviour() final { return this; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnPointerClick() {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Delayed and repeated calls of a registered operation, in game time.
  void Invoke(const std::string& operation, float delay);
  void InvokeRepeating(const std::string& operation, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& operation);
  bool IsInvoking(const std::string& operation) const;

  // Routines. The id can stop one routine; names stop every routine started by that name.
  int StartCoroutine(Routine routine);
  int StartCoroutine(const std::string& routineName);
  void StopCoroutine(int routineId);
  void StopCoroutine(const std::string& routineName);
  void StopAllCoroutines();

  unsigned hooks() const { return hooks_; }
  void SetHooks(unsigned bits) { hooks_ = static_cast<unsigned char>(bits); }

 private:
  friend class Engine;
  friend class GameObject;
  friend class HookList;
  friend class InvokeScheduler;
  friend class Lifecycle;
  friend class ObjectStore;
  friend class RoutineScheduler;
  bool enabled_ = true;
  unsigned char hooks_ = 0;
  // Engine bookkeeping; never copied. Packed: the update pass streams
  // through these objects, so their size is its memory traffic.
  bool awoken_ : 1 = false;
  bool started_ : 1 = false;
  bool onEnableCalled_ : 1 = false;  // between OnEnable and OnDisable
  bool startQueued_ : 1 = false;
  bool destroyed_ : 1 = false;
  bool usedTimers_ : 1 = false;      // ever had a routine or a delayed call: only those need a scan on stop
  int hookSlots_[3] = {-1, -1, -1};  // index in each hook list (HookSlot), -1 when not listed
};

// The line logged for a callback that threw: "Class.hook on 'object': what".
std::string CallbackErrorText(const Component* c, std::string_view hook, std::string_view what);
// The message of a caught exception ("unknown exception" for non-standard ones).
std::string ExceptionText(const std::exception_ptr& error);

template <class T>
constexpr unsigned HookBitsOf() {
  unsigned bits = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) bits |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) bits |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) bits |= kHookFixedUpdate;
  }
  return bits;
}

}  // namespace engine
