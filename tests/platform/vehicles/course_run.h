// A seeded run of the test course: a fresh engine on the simulated clock
// loads it and the autopilot drives until the route is done (or time is up),
// then the car settles for a second. Shared by the course tests and the
// course_state probe that compares processors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/physics/rigidbody.h"
#include "tests/platform/vehicles/vehicle_fixture.h"

namespace vehicle_test {

struct CourseRun {
  std::string loadError;
  bool finished = false;  // the autopilot completed its route
  int zoneLines = 0;      // "TestCourse: zone reached" lines: the level was won
  double seconds = 0;     // game time at the end
  uint64_t frames = 0;
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Vector3 velocity;
  engine::Vector3 angularVelocity;
  std::vector<std::string> errors;
};

inline CourseRun DriveTheCourse(uint64_t seed, double maxSeconds = 60) {
  engine::EngineOptions options = testing_support::TestOptions();
  options.seed = seed;
  engine::Engine e(options);
  testing_support::LogCapture logs(e.log());
  RegisterAll(e);
  CourseRun run;
  run.loadError = e.LoadSceneNow("TestCourse");
  auto* pilot = e.FindObjectOfType<engine::Autopilot>();
  if (!run.loadError.empty() || !pilot) return run;
  while (!pilot->finished && e.time().time < maxSeconds) e.Step();
  e.RunGameTime(1);  // settle
  run.finished = pilot->finished;
  run.seconds = e.time().time;
  run.frames = e.time().frameCount;
  run.zoneLines = logs.Count("TestCourse: zone reached");
  const engine::GameObject* car = e.Find("Car");
  run.position = car->transform().position();
  run.rotation = car->transform().rotation();
  if (const auto* body = car->GetComponent<engine::Rigidbody>()) {
    run.velocity = body->velocity();
    run.angularVelocity = body->angularVelocity();
  }
  run.errors = logs.Errors();
  return run;
}

}  // namespace vehicle_test
