// Delayed and repeated calls of named operations, in game time. The calls sit
// in a min-heap on (due time, sequence) with lazy cancellation, so a frame
// with thousands pending costs one comparison. A call scheduled in a frame
// never runs in that same frame ("a delay of 0 runs on the next frame").
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/owner_index.h"
#include "platform/engine/ref.h"

namespace engine {

class Behaviour;
class Logger;
struct OpInfo;
struct Time;

class InvokeScheduler {
 public:
  InvokeScheduler(const Time& time, Logger& log) : time_(time), log_(log) {}

  // Behaviour::Invoke and InvokeRepeating: the named operation (taking no
  // argument) after `delay` game seconds, then every `rate` seconds when
  // rate > 0. An unknown operation is logged.
  void Invoke(Behaviour& target, const std::string& operation, float delay, float rate);
  // Cancels the target's calls of one operation, or all of them.
  void Cancel(const Behaviour& target, const std::string* name);
  bool IsScheduled(const Behaviour& target, const std::string& name) const;
  size_t pending() const { return entries_.size() - free_.size(); }
  // Runs, in due order, every call due by now that was not scheduled in this
  // frame; call(target, op) runs one (and guards it).
  void RunDue(const std::function<void(Behaviour&, const OpInfo&)>& call);

 private:
  struct Entry {
    Behaviour* target = nullptr;
    Liveness anchor;
    const OpInfo* op = nullptr;
    std::string name;
    double rate = -1;
    int64_t frame = 0;  // frame in which it was scheduled
    uint64_t seq = 0;   // 0 when the slot is free
  };
  using HeapItem = std::tuple<double, uint64_t, size_t>;  // due, seq, entry index

  void Push(HeapItem item);
  void Schedule(Behaviour& target, const OpInfo& op, const std::string& name, double due, double rate, int64_t frame);
  void Free(size_t index);

  const Time& time_;
  Logger& log_;
  std::vector<Entry> entries_;
  std::vector<size_t> free_;
  OwnerIndex byTarget_;
  std::vector<HeapItem> heap_;
  uint64_t nextSeq_ = 1;
};

}  // namespace engine
