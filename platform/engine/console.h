// The debug console as people read it: each line printed as "<real seconds
// with 3 decimals> <text>". A text printed once before is counted instead of
// printed again (a banner refreshing every half minute would otherwise fill
// the screen), and shown with its count at its 10th, 100th, 1000th... time;
// verbose prints every line as it comes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "platform/engine/log.h"

namespace engine {

class Console {
 public:
  explicit Console(std::FILE* out = stdout) : out_(out) {}

  void SetVerbose(bool verbose) { verbose_ = verbose; }
  void Write(const LogEntry& entry);

  // Distinct texts remembered at most; past it the counts start over, so a
  // run that logs ever new texts does not grow without end.
  static constexpr size_t kMaxTexts = 4096;

 private:
  std::FILE* out_;
  bool verbose_ = false;
  bool toldAboutRepeats_ = false;
  std::unordered_map<std::string, int64_t> seen_;
};

}  // namespace engine
