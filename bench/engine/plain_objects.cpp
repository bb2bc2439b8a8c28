#include "bench/engine/plain_objects.h"

namespace bench {

namespace {
struct PlainDerived : PlainBase {
  int ticks = 0;
  void Update() override { ++ticks; }
};
}  // namespace

std::unique_ptr<PlainBase> MakePlainObject() { return std::make_unique<PlainDerived>(); }

}  // namespace bench
