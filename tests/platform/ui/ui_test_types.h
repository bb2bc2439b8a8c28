// A behaviour that counts the calls made on it, for widget tests.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/media/media_types.h"
#include "platform/ui/ui_types.h"

namespace ui_test {

class Counter : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
  static void Bind(engine::ClassBuilder<Counter>& c) {
    c.op("Hit", &Counter::Hit);
    c.op("Add", &Counter::Add);
  }
};

inline void RegisterAll(engine::ClassDb& db) {
  engine::RegisterMediaTypes(db);
  engine::RegisterUiTypes(db);
  db.Register<Counter, engine::Behaviour>("Counter");
}

}  // namespace ui_test
