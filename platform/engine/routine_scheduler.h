// Runs the routines of behaviours: starts them, resumes each in the routine
// phase of the frame where its wait ends, and stops them (with the children
// they started) on request or when their owner goes.
//
// Routines waiting in game or real time sit in a min-heap each, so a frame
// with thousands waiting costs what the due ones cost; only routines waiting
// for a condition or the next frame are looked at every frame. Due routines
// resume in the order they were started.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/engine/owner_index.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace engine {

class Behaviour;
class Logger;
struct Time;

class RoutineScheduler final : public RoutineRunner {
 public:
  RoutineScheduler(const Time& time, Logger& log) : time_(time), log_(log) {}
  ~RoutineScheduler() override;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts a routine owned by b and runs it to its first wait; returns its
  // id, or 0 when it did not start (an inactive or destroyed owner).
  int Start(Behaviour& b, Routine routine, std::string name);
  // A routine registered by name in b's class; an unknown name is logged.
  int Start(Behaviour& b, const std::string& name);
  void Stop(const Behaviour& b, int id);
  // Stops the routines of b started under `name`, or all of them.
  void StopAll(const Behaviour& b, const std::string* name);
  size_t running() const { return live_; }
  // Resumes every routine whose wait has ended (the routine phase).
  void RunDue();
  // Ends every routine without resuming it (engine shutdown).
  void DestroyAll();

  // RoutineRunner
  double GameTime() const override;
  double RealTime() const override;
  std::shared_ptr<bool> StartChild(Routine::Handle parent, Routine child) override;

 private:
  // The routine pass streams through these slots: keep them small.
  struct Slot {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    Liveness ownerAnchor;
    int id = 0;
    int parentId = 0;
    int waitingFor = 0;  // id of the child routine this one awaits
    bool stopped = false;
    bool running = false;
    bool hasChildren = false;
    int64_t waitFrame = 0;  // frame in which the current wait began
    uint32_t serial = 0;    // counts the waits, so that stale queue entries are known
    std::string name;
    std::shared_ptr<bool> doneFlag;  // set when the routine ends (for parents awaiting it)
  };

  // One wait of one routine: (due seconds, id, serial); a min-heap entry or,
  // for the polled waits, a list entry (due 0).
  using Entry = std::tuple<double, int, uint32_t>;

  void Resume(size_t index);
  void StopSlot(size_t index);
  // Queues the slot's current wait where it will be looked at.
  void Enqueue(const Slot& s);
  // Ends a slot whose coroutine is gone; its index is reused.
  void Release(size_t index);
  const Slot* Find(int id) const;
  void LogError(const Slot& s, const std::exception_ptr& error);

  const Time& time_;
  Logger& log_;
  std::vector<Slot> slots_;
  std::vector<size_t> freeSlots_;
  std::unordered_map<int, size_t> byId_;
  OwnerIndex byOwner_;
  std::vector<Entry> gameTimeHeap_, realTimeHeap_;
  std::vector<Entry> polled_;  // waits for a condition, the next frame or nothing
  int nextId_ = 1;
  size_t live_ = 0;
};

}  // namespace engine
