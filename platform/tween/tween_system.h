// Tweens: move an object to a local position over a time, after a delay,
// along an easing curve, then call a named operation.
//
//   MoveLocal(panel, startPos, 1.0f).SetDelay(0.2f).SetEase(Ease::InOutBack)
//       .SetOnComplete(*this, "tweenComplete");
//
// Tweens run in real time by default (they go on while the game is paused);
// SetIgnoreTimeScale(false) puts one on game time. The start position is
// taken when the delay is over. A tween ends early, without its completion
// call, when its object is destroyed or it is cancelled; it goes on while
// its object is inactive. Tweens advance at the start of each frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/easing.h"

namespace engine {

class TweenSystem;

// A handle to set up (or cancel) a tween; it stays valid after the tween ends.
class Tween {
 public:
  Tween() = default;
  Tween(TweenSystem* system, int id) : system_(system), id_(id) {}

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& SetIgnoreTimeScale(bool ignore);
  // Calls a registered operation of `target` by name at the end.
  Tween& SetOnComplete(Behaviour& target, std::string operation);
  // Calls the operation on every behaviour of `target` that has it.
  Tween& SetOnComplete(GameObject& target, std::string operation);
  Tween& SetOnComplete(std::function<void()> callback);

  int id() const { return id_; }
  bool IsActive() const;
  void Cancel();

 private:
  TweenSystem* system_ = nullptr;
  int id_ = 0;
};

class TweenSystem final : public System {
 public:
  explicit TweenSystem(Engine& engine) : engine_(engine) {}

  void BeginFrame(Engine& engine) override;

  Tween MoveLocal(GameObject& object, Vector3 to, float seconds);
  void Cancel(int id);
  void CancelAll(const GameObject& object);
  bool IsActive(int id) const;
  bool IsTweening(const GameObject& object) const;
  int activeCount() const;

 private:
  friend class Tween;
  struct Entry {
    int id = 0;
    Ref<GameObject> object;
    Vector3 from, to;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    bool ignoreTimeScale = true;
    double createdReal = 0, createdGame = 0;
    bool started = false;
    bool done = false;
    Ref<Component> completeTarget;   // a behaviour, or
    Ref<GameObject> completeObject;  // every behaviour of an object
    std::string completeOperation;
    std::function<void()> completeCallback;
  };
  Entry* Find(int id);
  const Entry* Find(int id) const;
  void Complete(const Entry& e);

  Engine& engine_;
  std::vector<Entry> entries_;  // in start order
  int nextId_ = 1;
};

// The engine's tween system, added on first use.
TweenSystem& InstallTweens(Engine& engine);
Tween MoveLocal(GameObject& object, Vector3 to, float seconds);
void CancelTweens(const GameObject& object);

// Registers MoveLocalTween.
void RegisterTweenTypes(ClassDb& db);

}  // namespace engine
