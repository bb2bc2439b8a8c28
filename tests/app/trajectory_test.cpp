// The campaign's measures of what the vehicle really drove.
#include "app/trajectory.h"

#include <gtest/gtest.h>

#include <cmath>

#include "levels/register_level_types.h"
#include "levels/props/obstacle.h"
#include "platform/engine/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vector3;

class TrajectoryTest : public testing_support::EngineTest {
 protected:
  engine::GameObject* car = engine.CreateGameObject("Car");
  game::app::Trajectory path;
  void At(Vector3 p) {
    car->transform().SetPosition(p);
    path.Sample(car);
  }
};

TEST_F(TrajectoryTest, AQuarterCircleUpAHillIsItsLengthNinetyDegreesAndItsRise) {
  const float radius = 30;
  for (int i = 0; i <= 600; ++i) {
    const float a = (i / 600.0f) * 3.14159265f / 2;  // right turn from +z to +x
    At({radius - radius * std::cos(a), 3.0f * i / 600, radius * std::sin(a)});
  }
  const game::app::TrajectorySummary s = path.Summarize(engine);
  EXPECT_NEAR(s.metres, radius * 3.14159265 / 2, 0.5);
  // Measured between 5 m stretches of travel: the turn is short by at most
  // the angle of the stretches at its two ends (about 10 degrees each here).
  EXPECT_NEAR(s.headingDegrees, 80, 10);
  EXPECT_NEAR(s.heightMetres, 3, 0.01);
  EXPECT_EQ(s.obstacleHits, 0);
}

TEST_F(TrajectoryTest, RockingOnTheSpringsAddsNoTurning) {
  for (int i = 0; i < 600; ++i) At({0.05f * (i % 2), 0, 0.02f * i});
  EXPECT_LT(path.Summarize(engine).headingDegrees, 1);
}

TEST_F(TrajectoryTest, TeleportsAndAVehicleSwapAreNotDriven) {
  for (float z : {0.0f, 3.0f, 6.0f}) At({0, 0, z});
  At({0, 0, 46});  // a portal puts the car 40 m on
  At({0, 0, 48});
  EXPECT_NEAR(path.Summarize(engine).metres, 8, 1e-3);
  engine::GameObject* truck = engine.CreateGameObject("Truck");
  truck->transform().SetPosition({100, 5, 0});
  path.Sample(truck);  // the loaded truck takes over far away
  EXPECT_NEAR(path.Summarize(engine).metres, 8, 1e-3);
  EXPECT_NEAR(path.Summarize(engine).heightMetres, 0, 1e-3) << "its first place is no height driven";
}

TEST_F(TrajectoryTest, HitsAreSummedOverTheObstaclesOfTheScene) {
  game::RegisterLevelTypes(engine.classDb());
  for (int hits : {1, 2}) engine.CreateGameObject("Rock")->AddComponent<game::Obstacle>()->hits = hits;
  EXPECT_EQ(path.Summarize(engine).obstacleHits, 3);
  EXPECT_EQ(game::app::FormatTrajectory(path.Summarize(engine)), ", driven 0 m, turned 0 deg, height 0.0 m, 3 hits");
}

}  // namespace
