#include "platform/engine/invoke_scheduler.h"

#include <algorithm>

#include "platform/engine/class_db.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace engine {

void InvokeScheduler::Push(HeapItem item) {
  heap_.push_back(item);
  std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
}

void InvokeScheduler::Free(size_t index) {
  byTarget_.Remove(entries_[index].target, index);
  entries_[index] = Entry{};
  free_.push_back(index);
}

void InvokeScheduler::Invoke(Behaviour& b, const std::string& operation, float delay, float rate) {
  if (b.destroyed_) return;  // a call made from OnDestroy dies with the behaviour
  const OpInfo* op = b.classInfo() ? b.classInfo()->FindOp(operation, ArgType::None) : nullptr;
  if (!op) {
    log_.LogError("Trying to Invoke method: " + (b.classInfo() ? b.classInfo()->name : std::string("?")) + "." +
                  operation + " couldn't be called.");
    return;
  }
  b.usedTimers_ = true;
  Schedule(b, *op, operation, time_.time + std::max(0.0f, delay), rate, time_.frameCount);
}

void InvokeScheduler::Schedule(Behaviour& target, const OpInfo& op, const std::string& name, double due, double rate,
                               int64_t frame) {
  size_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = entries_.size();
    entries_.emplace_back();
  }
  Entry& e = entries_[index];
  e.target = &target;
  e.anchor = target.anchor();
  e.op = &op;
  e.name = name;
  e.rate = rate;
  e.frame = frame;
  e.seq = nextSeq_++;
  byTarget_.Add(&target, index);
  Push({due, e.seq, index});
}

void InvokeScheduler::Cancel(const Behaviour& target, const std::string* name) {
  if (!target.usedTimers_) return;
  for (size_t i : byTarget_.Of(&target)) {
    const Entry& e = entries_[i];
    if (e.seq == 0 || e.target != &target || (name && e.name != *name)) continue;
    Free(i);
  }
}

bool InvokeScheduler::IsScheduled(const Behaviour& target, const std::string& name) const {
  if (!target.usedTimers_) return false;
  for (size_t i : byTarget_.Of(&target)) {
    const Entry& e = entries_[i];
    if (e.seq != 0 && e.target == &target && e.name == name) return true;
  }
  return false;
}

void InvokeScheduler::RunDue(const std::function<void(Behaviour&, const OpInfo&)>& call) {
  const double now = time_.time;
  const int64_t frame = time_.frameCount;
  std::vector<HeapItem> later;  // scheduled this frame: not yet
  while (!heap_.empty() && std::get<0>(heap_.front()) <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
    const auto [due, seq, index] = heap_.back();
    heap_.pop_back();
    Entry& e = entries_[index];
    if (e.seq != seq) continue;  // cancelled
    if (e.frame == frame) {
      later.emplace_back(due, seq, index);
      continue;
    }
    if (!e.anchor.alive()) {
      Free(index);
      continue;
    }
    Behaviour* target = e.target;
    const OpInfo* op = e.op;
    if (e.rate > 0) {
      double next = due + e.rate;
      if (next <= now) next = now + e.rate;
      Push({next, seq, index});
    } else {
      Free(index);
    }
    call(*target, *op);
  }
  for (const HeapItem& item : later) Push(item);
}

}  // namespace engine
