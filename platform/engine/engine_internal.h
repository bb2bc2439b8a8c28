// The engine's own parts and how they reach each other. Only platform/engine
// includes this header; game code and the other layers use engine.h.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/invoke_scheduler.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/object_store.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene_manager.h"

namespace engine {

// Declared in the order they are built; objects are dropped first.
struct EngineParts {
  explicit EngineParts(Engine& engine)
      : routines(engine.time(), engine.log()),
        invokes(engine.time(), engine.log()),
        lifecycle(engine, routines),
        scenes(engine, *this),
        objects(engine, *this) {}

  RoutineScheduler routines;
  InvokeScheduler invokes;
  Lifecycle lifecycle;
  SceneManager scenes;
  ObjectStore objects;
};

inline EngineParts& Parts(Engine& engine) { return *engine.parts_; }
inline const EngineParts& Parts(const Engine& engine) { return *engine.parts_; }

}  // namespace engine
