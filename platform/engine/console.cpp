/*
 * Decides for each log text whether it is printed in full, printed with its count or swallowed;
 * verbose mode prints without counting.
 */
#include "platform/engine/console.h"

namespace engine {

namespace {

// Strips trailing zeros: 1000 ends at 1 and passes, 1200 ends at 12 and fails.
bool PowerOfTen(int64_t n) {
  while (n >= 10 && n % 10 == 0) n /= 10;
  return n == 1;
}

}  // namespace

void Console::Write(const LogEntry& entry) {
  if (!verbose_) {
    // A text already counted does not clear a full table; a new one does.
    if (seen_.size() >= kMaxTexts && !seen_.contains(entry.text)) seen_.clear();
    const int64_t count = ++seen_[entry.text];
    if (count > 1) {
      if (!toldAboutRepeats_) {
        toldAboutRepeats_ = true;
        std::fprintf(out_, "%.3f console: a line seen before is counted, not printed again "
                           "(--set console.verbose=true prints every line)\n", entry.realtime);
      }
      if (PowerOfTen(count))
        std::fprintf(out_, "%.3f %s (%lld times so far)\n", entry.realtime, entry.text.c_str(),
                     static_cast<long long>(count));
      std::fflush(out_);
      return;
    }
  }
  std::fprintf(out_, "%.3f %s\n", entry.realtime, entry.text.c_str());
  std::fflush(out_);
}

}  // namespace engine
