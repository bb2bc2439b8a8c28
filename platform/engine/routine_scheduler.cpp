/*
 * Keeps coroutines in reusable slots and drives them from start to end. Start takes over a
 * coroutine, registers it by id and owner and runs it to its first wait; Resume then either queues
 * the new wait in a heap or the polled list, or frees the slot and goes on with an awaiting
 * parent. RunDue, meant to run once per frame, collects the queued waits and resumes those that
 * have ended. Queue entries are not removed when a routine stops; an id and serial that no longer
 * match mark them as stale. Slot references must be fetched again after game code has run, because
 * it can start routines and grow the vector.
 */
#include "platform/engine/routine_scheduler.h"

#include <algorithm>

#include "platform/engine/class_db.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
void PushHeap(std::vector<std::tuple<double, int, uint32_t>>& heap, std::tuple<double, int, uint32_t> entry) {
  heap.push_back(entry);
  // The greater comparison turns the standard max-heap into a min-heap: with waits until 2.5 and
  // 1.0 queued, 1.0 is at the front.
  std::push_heap(heap.begin(), heap.end(), std::greater<>());
}
}  // namespace

RoutineScheduler::~RoutineScheduler() { DestroyAll(); }

void RoutineScheduler::DestroyAll() {
  for (Slot& s : slots_)
    if (s.handle) s.handle.destroy();
  slots_.clear();
  freeSlots_.clear();
  byId_.clear();
  byOwner_.Clear();
  gameTimeHeap_.clear();
  realTimeHeap_.clear();
  polled_.clear();
  live_ = 0;
}

// The result points into slots_, so it holds only until a Start grows the vector.
const RoutineScheduler::Slot* RoutineScheduler::Find(int id) const {
  const auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &slots_[it->second];
}

// The coroutine must already be destroyed, since overwriting the slot merely drops its handle. Id
// and owner are read first because the reset clears them.
void RoutineScheduler::Release(size_t index) {
  byId_.erase(slots_[index].id);
  byOwner_.Remove(slots_[index].owner, index);
  slots_[index] = Slot{};
  freeSlots_.push_back(index);
}

void RoutineScheduler::Enqueue(const Slot& s) {
  const RoutineWait& w = s.handle.promise().wait;
  if (w.kind == WaitKind::GameTime)
    PushHeap(gameTimeHeap_, {w.until, s.id, s.serial});
  else if (w.kind == WaitKind::RealTime)
    PushHeap(realTimeHeap_, {w.until, s.id, s.serial});
  else
    polled_.emplace_back(0.0, s.id, s.serial);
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

// Waits store an absolute end time on this clock: WaitForSeconds{1.5f} begun at 10.0 is queued
// until 11.5.
double RoutineScheduler::GameTime() const { return time_.time; }
double RoutineScheduler::RealTime() const { return time_.realtimeSinceStartup; }

int RoutineScheduler::Start(Behaviour& b, Routine routine, std::string name) {
  if (!routine.valid()) return 0;
  // On refusal the Routine parameter still owns the coroutine and destroys it unstarted. The 0
  // returned cannot be a real id, as ids count up from 1.
  if (b.destroyed_ || !b.gameObject().activeInHierarchy()) {
    log_.LogError("Coroutine couldn't be started because the game object '" + b.gameObject().name() + "' is inactive!");
    return 0;
  }
  b.usedTimers_ = true;
  size_t index = slots_.size();
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.handle = routine.Release();
  slot.handle.promise().runner = this;
  slot.handle.promise().slot = index;
  slot.owner = &b;
  slot.ownerAnchor = b.anchor();
  slot.id = nextId_++;
  slot.name = std::move(name);
  slot.doneFlag = std::make_shared<bool>(false);
  // Copied before Resume, which can invalidate the slot reference or even end the routine and
  // reset the slot. The caller may thus get an id that has already ended.
  const int id = slot.id;
  byId_[id] = index;
  byOwner_.Add(&b, index);
  ++live_;
  // Runs last, so that code in the first run can already find this routine by id and owner, for
  // instance to stop it.
  Resume(index);
  return id;
}

std::shared_ptr<bool> RoutineScheduler::StartChild(Routine::Handle parent, Routine child) {
  // The parent is running, so its slot is still its own.
  const size_t index = parent.promise().slot;
  if (index >= slots_.size() || slots_[index].handle != parent) return std::make_shared<bool>(true);
  // A stopped parent (its owner destroyed mid-run) starts nothing and
  // suspends here for good.
  if (slots_[index].stopped) return std::make_shared<bool>(false);
  // If the owner is inactive, Start gives 0, which byId_ does not hold, so the child counts as
  // ended and the parent goes on without suspending.
  const int id = Start(*slots_[index].owner, std::move(child), {});
  const auto c = byId_.find(id);
  if (c == byId_.end() || *slots_[c->second].doneFlag) return std::make_shared<bool>(true);  // ended at once
  // Linked only after the child's first run, so a child that ends during Start has no parent to
  // resume while that parent is still running.
  slots_[c->second].parentId = slots_[index].id;
  Slot& p = slots_[index];  // Start may have grown the vector
  p.hasChildren = true;
  p.waitingFor = id;
  return slots_[c->second].doneFlag;
}

void RoutineScheduler::LogError(const Slot& s, const std::exception_ptr& error) {
  const std::string who =
      s.owner && s.ownerAnchor.alive() && s.owner->classInfo() ? s.owner->classInfo()->name : "routine";
  log_.LogError(who + " routine" + (s.name.empty() ? "" : " '" + s.name + "'") + ": " + ExceptionText(error));
}

void RoutineScheduler::Resume(size_t index) {
  {
    Slot& s = slots_[index];
    // While this is set, StopSlot only marks the slot: destroying a coroutine that is executing is
    // undefined behaviour. The cleanup below then finishes the stop.
    s.running = true;
    s.handle.resume();  // never throws: the promise keeps errors
  }
  Slot& s = slots_[index];  // the vector may have grown
  s.running = false;
  s.waitFrame = time_.frameCount;
  // Counted up before Enqueue, so the new entry carries the current serial and entries of earlier
  // waits no longer match.
  ++s.serial;
  auto& promise = s.handle.promise();
  if (promise.error) {
    LogError(s, promise.error);
    promise.error = nullptr;
  }
  if (!s.stopped && promise.wait.kind != WaitKind::Done) {
    Enqueue(s);
    return;
  }
  s.handle.destroy();
  s.handle = {};
  // A routine stopped during its run was already taken off the count by StopSlot.
  if (!s.stopped) --live_;
  s.stopped = true;
  *s.doneFlag = true;
  const int id = s.id, parentId = s.parentId;
  Release(index);
  // A parent awaiting this routine goes on in the same frame.
  const auto parent = byId_.find(parentId);
  if (parentId == 0 || parent == byId_.end()) return;
  Slot& p = slots_[parent->second];
  // The parent's own polled entry for this wait may still be queued; resuming here raises its
  // serial, so that entry is skipped later. A parent waiting for something else is left alone.
  if (!p.stopped && !p.running && p.waitingFor == id) {
    p.waitingFor = 0;
    Resume(parent->second);
  }
}

void RoutineScheduler::StopSlot(size_t index) {
  Slot& s = slots_[index];
  if (s.stopped) return;
  s.stopped = true;
  --live_;
  *s.doneFlag = true;
  // Copied out because Release resets the slot, while the search for children below still needs
  // these values.
  const int id = s.id;
  const bool hasChildren = s.hasChildren;
  const Behaviour* owner = s.owner;
  if (!s.running) {
    s.handle.destroy();
    Release(index);  // a running one is released when its resume returns
  }
  // Children started by this routine end with it; they have its owner.
  if (!hasChildren) return;
  for (size_t j : byOwner_.Of(owner))
    if (slots_[j].handle && !slots_[j].stopped && slots_[j].parentId == id) StopSlot(j);
}

void RoutineScheduler::Stop(const Behaviour& b, int id) {
  const auto it = byId_.find(id);
  if (it == byId_.end()) return;
  const Slot& s = slots_[it->second];
  // An id that belongs to another behaviour is ignored.
  if (!s.stopped && s.owner == &b) StopSlot(it->second);
}

void RoutineScheduler::StopAll(const Behaviour& b, const std::string* name) {
  if (live_ == 0 || !b.usedTimers_) return;
  for (size_t i : byOwner_.Of(&b)) {
    const Slot& s = slots_[i];
    // A null name matches all of them. Children are started with an empty name, so a name filter
    // reaches them through their parent in StopSlot.
    if (!s.handle || s.stopped || s.owner != &b || (name && s.name != *name)) continue;
    StopSlot(i);
  }
}

void RoutineScheduler::RunDue() {
  const int64_t frame = time_.frameCount;
  // Taking the list out leaves polled_ empty for waits that begin during this pass, so a routine
  // awaiting NextFrame in a loop resumes once per pass.
  std::vector<Entry> due = std::move(polled_);
  polled_.clear();
  const auto takeDue = [&](std::vector<Entry>& heap, double now) {
    // The small tolerance absorbs rounding: a wait until 1.5 is due at 1.4999999995.
    while (!heap.empty() && std::get<0>(heap.front()) <= now + 1e-9) {
      std::pop_heap(heap.begin(), heap.end(), std::greater<>());
      due.push_back(heap.back());
      heap.pop_back();
    }
  };
  takeDue(gameTimeHeap_, time_.time);
  takeDue(realTimeHeap_, time_.realtimeSinceStartup);
  // Ids rise in start order, so routine 3 from the polled list resumes before routine 7 from a
  // heap, whichever wait ended first.
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return std::get<1>(a) < std::get<1>(b); });
  for (const auto& [until, id, serial] : due) {
    const auto found = byId_.find(id);
    if (found == byId_.end()) continue;
    const size_t i = found->second;
    Slot& s = slots_[i];
    if (s.serial != serial || s.stopped) continue;  // resumed since, or ended
    if (s.waitFrame >= frame) {                     // began its wait in this frame: not yet
      // The serial is unchanged, so the entry stays valid for the next pass. This catches routines
      // started earlier in the same frame, even with a wait of zero seconds.
      Enqueue(s);
      continue;
    }
    const RoutineWait& w = s.handle.promise().wait;
    bool ready = true;
    if (w.kind == WaitKind::Until && w.ready) {
      // The condition is game code: it may throw or stop this very routine,
      // so the slot counts as running while it is evaluated.
      s.running = true;
      try {
        // The reference w stays valid if slots_ grows here, because the wait lives in the
        // coroutine's promise and not in the slot.
        ready = w.ready();
      } catch (...) {
        LogError(slots_[i], std::current_exception());
        ready = false;
        slots_[i].running = false;
        StopSlot(i);
        continue;
      }
      Slot& again = slots_[i];  // the vector may have grown
      again.running = false;
      if (again.stopped) {  // stopped by its own condition
        // StopSlot has already set the done flag and lowered live_, but left the coroutine and its
        // slot to be freed here.
        again.handle.destroy();
        Release(i);
        continue;
      }
      if (!ready) {
        Enqueue(again);
        continue;
      }
    }
    // Next-frame waits and elapsed timers come here with ready still true, since they have no
    // condition to check.
    if (ready && !slots_[i].stopped) Resume(i);
  }
}

}  // namespace engine
