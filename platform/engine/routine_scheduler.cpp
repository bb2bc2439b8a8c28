#include "platform/engine/routine_scheduler.h"

#include "platform/engine/class_db.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { DestroyAll(); }

void RoutineScheduler::DestroyAll() {
  for (Slot& s : slots_)
    if (s.handle) s.handle.destroy();
  slots_.clear();
  live_ = 0;
}

int RoutineScheduler::Start(Behaviour& b, const std::string& name) {
  const RoutineInfo* info = b.classInfo() ? b.classInfo()->FindRoutine(name) : nullptr;
  if (!info) {
    log_.LogError("Coroutine '" + name + "' couldn't be started: no such routine on " +
                  (b.classInfo() ? b.classInfo()->name : std::string("?")));
    return 0;
  }
  return Start(b, info->start(b), name);
}

double RoutineScheduler::GameTime() const { return time_.time; }
double RoutineScheduler::RealTime() const { return time_.realtimeSinceStartup; }

int RoutineScheduler::Start(Behaviour& b, Routine routine, std::string name) {
  if (!routine.valid()) return 0;
  if (b.destroyed_ || !b.gameObject().activeInHierarchy()) {
    log_.LogError("Coroutine couldn't be started because the game object '" + b.gameObject().name() + "' is inactive!");
    return 0;
  }
  b.usedTimers_ = true;
  Slot slot;
  slot.handle = routine.Release();
  slot.handle.promise().runner = this;
  slot.owner = &b;
  slot.ownerAnchor = b.anchor();
  slot.id = nextId_++;
  slot.name = std::move(name);
  slot.doneFlag = std::make_shared<bool>(false);
  slots_.push_back(std::move(slot));
  ++live_;
  const int id = slots_.back().id;
  Resume(slots_.size() - 1);
  return id;
}

std::shared_ptr<bool> RoutineScheduler::StartChild(Routine::Handle parent, Routine child) {
  for (Slot& s : slots_) {
    if (s.handle != parent) continue;
    // A stopped parent (its owner destroyed mid-run) starts nothing and
    // suspends here for good.
    if (s.stopped) return std::make_shared<bool>(false);
    Behaviour* owner = s.owner;
    const int parentId = s.id;
    const int id = Start(*owner, std::move(child), {});
    std::shared_ptr<bool> done;
    for (Slot& c : slots_)
      if (c.id == id) {
        c.parentId = parentId;
        done = c.doneFlag;
      }
    if (!done || *done) return std::make_shared<bool>(true);  // ended at once
    for (Slot& p : slots_)
      if (p.id == parentId) {
        p.hasChildren = true;
        p.waitingFor = id;
      }
    return done;
  }
  return std::make_shared<bool>(true);
}

void RoutineScheduler::LogError(const Slot& s, const std::exception_ptr& error) {
  const std::string who =
      s.owner && s.ownerAnchor->alive && s.owner->classInfo() ? s.owner->classInfo()->name : "routine";
  log_.LogError(who + " routine" + (s.name.empty() ? "" : " '" + s.name + "'") + ": " + ExceptionText(error));
}

void RoutineScheduler::Resume(size_t index) {
  {
    Slot& s = slots_[index];
    s.running = true;
    s.handle.resume();  // never throws: the promise keeps errors
  }
  Slot& s = slots_[index];  // the vector may have grown
  s.running = false;
  s.waitFrame = time_.frameCount;
  auto& promise = s.handle.promise();
  if (promise.error) {
    LogError(s, promise.error);
    promise.error = nullptr;
  }
  if (!s.stopped && promise.wait.kind != WaitKind::Done) return;
  s.handle.destroy();
  s.handle = {};
  if (!s.stopped) --live_;
  s.stopped = true;
  *s.doneFlag = true;
  // A parent awaiting this routine goes on in the same frame.
  const int id = s.id, parentId = s.parentId;
  if (parentId == 0) return;
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& p = slots_[i];
    if (p.id != parentId) continue;
    if (!p.stopped && !p.running && p.waitingFor == id) {
      p.waitingFor = 0;
      Resume(i);
    }
    return;
  }
}

void RoutineScheduler::StopSlot(size_t index) {
  Slot& s = slots_[index];
  if (s.stopped) return;
  s.stopped = true;
  --live_;
  *s.doneFlag = true;
  if (!s.running) {
    s.handle.destroy();
    s.handle = {};
  }
  // Children started by this routine end with it.
  if (!slots_[index].hasChildren) return;
  const int id = slots_[index].id;
  for (size_t j = 0; j < slots_.size(); ++j)
    if (!slots_[j].stopped && slots_[j].parentId == id) StopSlot(j);
}

void RoutineScheduler::Stop(const Behaviour& b, int id) {
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (s.stopped || s.owner != &b || s.id != id) continue;
    StopSlot(i);
    return;
  }
}

void RoutineScheduler::StopAll(const Behaviour& b, const std::string* name) {
  if (live_ == 0 || !b.usedTimers_) return;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (s.stopped || s.owner != &b || (name && s.name != *name)) continue;
    StopSlot(i);
  }
}

void RoutineScheduler::RunDue() {
  const size_t n = slots_.size();
  for (size_t i = 0; i < n; ++i) {
    Slot& s = slots_[i];
    if (s.stopped || s.waitFrame >= time_.frameCount) continue;
    const RoutineWait& w = s.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::None:
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::GameTime:
        ready = time_.time >= w.until - 1e-9;
        break;
      case WaitKind::RealTime:
        ready = time_.realtimeSinceStartup >= w.until - 1e-9;
        break;
      case WaitKind::Until:
        if (!w.ready) {
          ready = true;
          break;
        }
        // The condition is game code: it may throw or stop this very routine,
        // so the slot counts as running while it is evaluated.
        s.running = true;
        try {
          ready = w.ready();
        } catch (...) {
          LogError(slots_[i], std::current_exception());
          ready = false;
          slots_[i].running = false;
          StopSlot(i);
        }
        {
          Slot& again = slots_[i];  // the vector may have grown
          if (again.running) {
            again.running = false;
            if (again.stopped) {
              again.handle.destroy();
              again.handle = {};
              continue;
            }
          }
        }
        break;
      case WaitKind::Done:
        ready = true;
        break;
    }
    if (ready && !slots_[i].stopped) Resume(i);
  }
  // Drop ended slots.
  std::erase_if(slots_, [](const Slot& s) { return s.stopped && !s.running && !s.handle; });
}

}  // namespace engine
