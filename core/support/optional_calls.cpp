#include "core/support/optional_calls.h"

#include "platform/engine/engine.h"

namespace game {

engine::Component* FindByClassName(engine::Engine& engine, std::string_view className) {
  const engine::ClassInfo* wanted = engine.classDb().Find(className);
  if (!wanted) return nullptr;
  engine::Component* found = nullptr;
  engine.ForEachObject([&](engine::GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
      if (!c->classInfo() || !c->classInfo()->IsA(*wanted)) continue;
      if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()); b && !b->enabled()) continue;
      found = c.get();
      return;
    }
  });
  return found;
}

bool CallIfPresent(engine::Engine& engine, std::string_view className, std::string_view operation) {
  engine::Component* target = FindByClassName(engine, className);
  if (!target) return false;
  return engine.CallOperation(*target, operation);
}

}  // namespace game
