#include "platform/vehicles/course_goal.h"
#include "tests/platform/vehicles/course_run.h"

namespace vehicle_test {
namespace {

TEST(CourseTest, TheAutopilotDrivesUpTheRampOntoTheTruckIntoTheZone) {
  const CourseRun run = DriveTheCourse(7);
  ASSERT_EQ(run.loadError, "");
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();
  EXPECT_TRUE(run.finished);
  EXPECT_LT(run.seconds, 40);
  EXPECT_EQ(run.zoneLines, 1);
  // On the truck bed (top at 1.2 m), inside the zone's length.
  EXPECT_GT(run.position.y, 1.7f);
  EXPECT_GT(run.position.z, 19.0f);
  EXPECT_LT(run.position.z, 25.0f);
  EXPECT_NEAR(run.position.x, 0.0f, 0.5f);
}

TEST(CourseTest, TwoRunsWithTheSameSeedEndAtTheSamePlace) {
  const CourseRun a = DriveTheCourse(42);
  const CourseRun b = DriveTheCourse(42);
  EXPECT_NEAR(a.position.x, b.position.x, 1e-4f);
  EXPECT_NEAR(a.position.y, b.position.y, 1e-4f);
  EXPECT_NEAR(a.position.z, b.position.z, 1e-4f);
  EXPECT_NEAR(engine::Quaternion::Angle(a.rotation, b.rotation), 0.0f, 1e-3f);
  EXPECT_EQ(a.seconds, b.seconds);
}

TEST(CourseTest, InWindowModeTheAutopilotLeavesTheDrivingToTheKeyboard) {
  engine::Engine e(testing_support::TestOptions());
  RegisterAll(e);
  e.settings().Set("autopilot.enabled", "false");  // as a windowed run decides
  ASSERT_EQ(e.LoadSceneNow("TestCourse"), "");
  e.RunGameTime(1);
  const float z = e.Find("Car")->transform().position().z;
  e.RunGameTime(5);
  EXPECT_NEAR(e.Find("Car")->transform().position().z, z, 0.05f);
  e.input().keysDown = {"up"};
  e.RunGameTime(3);
  EXPECT_GT(e.Find("Car")->transform().position().z, z + 3);
}

}  // namespace
}  // namespace vehicle_test
