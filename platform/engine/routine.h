// Timed routines as C++20 coroutines.
//
//   Routine Fade() {
//     co_await WaitForSeconds{1.5f};          // game time: stands still at time scale 0
//     co_await WaitForSecondsRealtime{2};     // real time: runs while paused
//     co_await NextFrame{};
//     co_await WaitUntil{[&] { return done; }};
//     co_await Child();                       // runs another routine to its end
//   }
//
// A routine does nothing until a behaviour starts it (StartCoroutine); it then
// runs to its first wait at once and is resumed by the engine in the routine
// phase of the frame where its wait ends. It is owned by that behaviour and
// ends with StopCoroutine, StopAllCoroutines, deactivation or destruction.
// A parent awaiting a child goes on in the frame the child ends.
//
// Writing a new awaitable: GCC 12 destroys the members of an awaiter that is
// aggregate-initialised inside the co_await expression (`co_await Thing{x}`)
// twice. An awaiter with a member that owns something (a std::function, a
// shared_ptr) must therefore have a constructor, as WaitUntil has.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, Done };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;             // game or real seconds, by kind
  std::function<bool()> ready;  // for Until
};

class RoutineRunner;

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    RoutineRunner* runner = nullptr;  // set when started
    size_t slot = 0;                  // where the runner keeps it
    std::exception_ptr error;

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() { wait.kind = WaitKind::Done; }
    void unhandled_exception() {
      error = std::current_exception();
      wait.kind = WaitKind::Done;
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over to its runner.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child: the parent resumes when it ends.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Waits, resolved against the clock of the runner that owns the routine.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { h.promise().wait = {WaitKind::NextFrame, 0, {}}; }
  void await_resume() const noexcept {}
};

// Checked once a frame in the routine phase; ends on the first frame it holds.
struct WaitUntil {
  // Not an aggregate, on purpose (see the note at the top).
  WaitUntil(std::function<bool()> condition) : ready(std::move(condition)) {}
  std::function<bool()> ready;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = {WaitKind::Until, 0, std::move(ready)}; }
  void await_resume() const noexcept {}
};

// Waits in a row against one running deadline, in game or in real time: the
// first wait starts the deadline at the current time, and each wait adds its
// seconds to it and ends on the first frame at or past it. A wait that ends a
// part of a frame late therefore leaves the next one shorter, so a long
// sequence of short waits ends on time instead of adding up each wait's
// rounding to a whole frame.
//   Deadline pace{Deadline::Clock::Real};
//   for (int i = 0; i < 100; ++i) co_await pace.After(0.06);
class Deadline {
 public:
  enum class Clock { Game, Real };
  explicit Deadline(Clock clock) : clock_(clock) {}

  struct Wait {
    Deadline* deadline;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
  };
  Wait After(double seconds) { return Wait{this, seconds}; }

 private:
  Clock clock_;
  bool started_ = false;
  double at_ = 0;  // the deadline, in seconds of its clock
};

// Runs routines for their owners. The engine provides one; it knows the clock.
class RoutineRunner {
 public:
  virtual ~RoutineRunner() = default;
  virtual double GameTime() const = 0;
  virtual double RealTime() const = 0;
  // Starts a child routine for the owner of `parent`; returns a flag that
  // turns true when the child has ended.
  virtual std::shared_ptr<bool> StartChild(Routine::Handle parent, Routine child) = 0;
};

struct Routine::ChildAwaiter {
  explicit ChildAwaiter(Routine c) : child(std::move(c)) {}
  Routine child;  // handed to the runner by await_suspend
  bool await_ready() const noexcept { return !child.valid(); }
  // A child that ends at once does not suspend the parent.
  bool await_suspend(Routine::Handle h) {
    std::shared_ptr<bool> done = h.promise().runner->StartChild(h, std::move(child));
    if (*done) return false;
    h.promise().wait = {WaitKind::Until, 0, [done] { return *done; }};
    return true;
  }
  void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

inline void WaitForSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = {WaitKind::GameTime, h.promise().runner->GameTime() + seconds, {}};
}

inline void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  h.promise().wait = {WaitKind::RealTime, h.promise().runner->RealTime() + seconds, {}};
}

inline void Deadline::Wait::await_suspend(Routine::Handle h) const {
  const RoutineRunner& runner = *h.promise().runner;
  const bool real = deadline->clock_ == Clock::Real;
  if (!deadline->started_) {
    deadline->at_ = real ? runner.RealTime() : runner.GameTime();
    deadline->started_ = true;
  }
  deadline->at_ += seconds;
  h.promise().wait = {real ? WaitKind::RealTime : WaitKind::GameTime, deadline->at_, {}};
}

}  // namespace engine
