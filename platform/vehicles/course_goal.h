// The goal of a test course: its operation "Reached" logs a clear line (once
// per call) so headless runs can be checked from the log.
#pragma once

#include <string>

#include "platform/engine/class_db.h"

namespace engine {

class CourseGoal : public Behaviour {
 public:
  std::string message = "TestCourse: zone reached";
  int reached = 0;

  void Reached();

  static void Bind(ClassBuilder<CourseGoal>& c);
};

}  // namespace engine
