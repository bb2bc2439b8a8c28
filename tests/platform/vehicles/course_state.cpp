// Prints the end state of seeded autopilot runs of the test course, one line
// per value, floats in hexadecimal (exact) and decimal. Builds for every
// processor, so scripts/compare-arm64.sh can compare an x86-64 run with an
// emulated aarch64 one:
//   course_state [SEED]...   (default: 7 42)
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/platform/vehicles/course_run.h"

namespace {

void PrintFloats(const char* name, std::initializer_list<float> values) {
  std::printf("%s", name);
  for (const float v : values) std::printf(" %a", static_cast<double>(v));
  std::printf(" |");
  for (const float v : values) std::printf(" %.6f", static_cast<double>(v));
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<uint64_t> seeds;
  for (int i = 1; i < argc; ++i) seeds.push_back(std::strtoull(argv[i], nullptr, 10));
  if (seeds.empty()) seeds = {7, 42};
  int status = 0;
  for (const uint64_t seed : seeds) {
    const vehicle_test::CourseRun run = vehicle_test::DriveTheCourse(seed);
    std::printf("seed %" PRIu64 "\n", seed);
    if (!run.loadError.empty()) {
      std::printf("error %s\n", run.loadError.c_str());
      status = 1;
      continue;
    }
    std::printf("won %d\n", run.zoneLines == 1 && run.finished ? 1 : 0);
    std::printf("frames %" PRIu64 "\n", run.frames);
    std::printf("seconds %a | %.6f\n", run.seconds, run.seconds);
    PrintFloats("position", {run.position.x, run.position.y, run.position.z});
    PrintFloats("rotation", {run.rotation.x, run.rotation.y, run.rotation.z, run.rotation.w});
    PrintFloats("velocity", {run.velocity.x, run.velocity.y, run.velocity.z});
    PrintFloats("angularVelocity", {run.angularVelocity.x, run.angularVelocity.y, run.angularVelocity.z});
    for (const std::string& e : run.errors) std::printf("logged-error %s\n", e.c_str());
  }
  return status;
}
