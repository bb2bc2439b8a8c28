/*
 * Checks the level countdown: what the clock shows, when it changes colour and ticks, when it
 * fails the level, and what holds it back. Most tests go through Begin, which sets the level,
 * builds the fixture, replaces the time table and only then starts the controller and enables the
 * timer. Tests needing another table, a start button or a clock box do these steps themselves in
 * the same order. Time then passes in game seconds, and the results are read from the timer, its
 * text and the controller's failure state.
 */
#include "core/transport/time_controller.h"

#include "core/progress/global_scripts.h"
#include "core/transport/timeonnn.h"
#include "tests/core/transport/transport_fixture.h"

namespace {

using game::GlobalScripts;
using game::TimeController;

class TimeControllerTest : public transport_test::TransportTest {
 protected:
  // A level with seconds allowed; the timer enabled from the start.
  void Begin(int level, int seconds) {
    // The table is replaced between Build, which fills it with 60, and Start, so the level begins
    // with the wanted time. Enabling comes after Start because some levels start with the timer
    // off. The closing step means a frame or two has already been counted when a test begins.
    GlobalScripts::CurrLevelIndex = level;
    Build();
    timer->timeToCompleteLevels.assign(20, seconds);
    Start();
    timer->SetEnabled(true);
    engine.Step();
  }
  engine::Color ClockColor() const { return timer->timecounterText->color; }
};

// The time left is cut to whole seconds and the seconds are not padded, so 65.9 reads 1:5.
TEST_F(TimeControllerTest, TheClockShowsMinutesAndSecondsWithoutLeadingZeros) {
  Begin(0, 66);
  EXPECT_EQ(timer->TotalTime, 66);
  EXPECT_EQ(timer->timecounterText->text, "1:5");  // 66 less a frame or two
  struct Case {
    double after;
    const char* shown;
  };
  // The waits add up. From just under 66, they leave about 65.5, 64.9, 60.9, 59.9 and 10.9
  // seconds, and each shows its whole part.
  for (const Case k : {Case{0.5, "1:5"}, Case{0.6, "1:4"}, Case{4, "1:0"}, Case{1, "0:59"}, Case{49, "0:10"}}) {
    engine.RunGameTime(k.after);
    EXPECT_EQ(timer->timecounterText->text, k.shown) << "after " << k.after;
  }
}

TEST_F(TimeControllerTest, FromTenSecondsTheClockTurnsRedAndTicksThenFailsTheLevelOnce) {
  Begin(3, 12);
  engine.RunGameTime(0.9);
  EXPECT_EQ(timer->timecounterText->text, "0:11");
  EXPECT_FALSE(timer->timercountersound->activeSelf());
  // About 10.6 seconds are left here, so the red and the ticking begin when the clock first reads
  // 0:10, not at exactly ten seconds.
  engine.RunGameTime(0.5);
  EXPECT_EQ(timer->timecounterText->text, "0:10");
  EXPECT_FLOAT_EQ(ClockColor().r, 1);
  EXPECT_FLOAT_EQ(ClockColor().g, 0);
  EXPECT_TRUE(timer->timercountersound->activeSelf());
  // In all 11.8 seconds have run, leaving a fraction of the 12; the next 0.4 cross zero and fail
  // the level.
  engine.RunGameTime(10.4);
  EXPECT_FALSE(c->diaCalled);
  engine.RunGameTime(0.4);
  EXPECT_TRUE(c->diaCalled);
  EXPECT_TRUE(c->failedPanel->activeSelf());
  EXPECT_TRUE(TimeController::isTimeOver);
  EXPECT_FALSE(timer->enabled());
  EXPECT_FALSE(timer->timercountersound->activeSelf());
  c->failedPanel->SetActive(false);
  timer->SetEnabled(true);  // enabled again from outside: the failure is not repeated
  engine.RunGameTime(2);
  EXPECT_FALSE(c->failedPanel->activeSelf());
}

// At this index running out still sets isTimeOver, but the controller is not told to fail, and the
// tick sound stays off.
TEST_F(TimeControllerTest, LevelIndex7TurnsGreenAndNeverFails) {
  Begin(7, 12);
  engine.RunGameTime(1.4);
  EXPECT_EQ(timer->timecounterText->text, "0:10");
  EXPECT_FLOAT_EQ(ClockColor().g, 1);
  EXPECT_FLOAT_EQ(ClockColor().r, 0);
  EXPECT_FALSE(timer->timercountersound->activeSelf());
  engine.RunGameTime(15);
  EXPECT_FALSE(c->diaCalled);
  EXPECT_TRUE(TimeController::isTimeOver);
}

TEST_F(TimeControllerTest, TheCountdownStandsStillWhilePausedOrDisabled) {
  Begin(0, 30);
  const float left = timer->timeToCompleteLevel;
  engine.time().timeScale = 0;
  // RunFor counts real time, so five seconds pass even with the time scale at 0.
  engine.RunFor(5);
  EXPECT_FLOAT_EQ(timer->timeToCompleteLevel, left);
  engine.time().timeScale = 1;
  timer->SetEnabled(false);
  engine.RunGameTime(5);
  EXPECT_FLOAT_EQ(timer->timeToCompleteLevel, left);
}

TEST_F(TimeControllerTest, TheClockAndTheCarsEngineWaitForTheEngineStart) {
  struct Case {
    const char* name;
    void (*start)(game::UIControlsManager&);
  };
  const Case cases[] = {
      {"the start button", [](game::UIControlsManager& m) { m.EngineStartt(); }},
      {"a pause hides the button", [](game::UIControlsManager& m) { m.engineButton->SetActive(false); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GlobalScripts::CurrLevelIndex = 0;
    Build();
    // The button must be there before Start: while it is active, both the clock and the car's
    // engine are held. Either pressing it or merely hiding it lets them go.
    controls->engineButton = Object("Engine");  // the spawner has asked for the engine start
    engine::CarController* car = MakeCar();
    Start();
    timer->SetEnabled(true);
    engine.RunGameTime(5);
    EXPECT_FLOAT_EQ(timer->timeToCompleteLevel, 60);
    EXPECT_EQ(timer->timecounterText->text, "1:0");
    EXPECT_FALSE(car->engineRunning);
    k.start(*controls);
    engine.RunGameTime(2);
    EXPECT_TRUE(car->engineRunning);
    // The tolerance of 0.05 allows about three frames at 60 per second.
    EXPECT_NEAR(timer->timeToCompleteLevel, 58, 0.05f);
    controls->engineon();  // a later start button (a second vehicle) holds nothing
    engine.RunGameTime(1);
    EXPECT_NEAR(timer->timeToCompleteLevel, 57, 0.05f);
    EXPECT_TRUE(car->engineRunning);
    // The car is removed before the next case makes its own, which has to be the current one.
    engine.Destroy(&car->gameObject());
    engine.Step();
  }
}

// Index 4 lies past a table of two entries. The exact list of errors also proves that the message
// comes once, not on every frame.
TEST_F(TimeControllerTest, ALevelWithoutATimeRunsUntimed) {
  GlobalScripts::CurrLevelIndex = 4;
  Build();
  timer->timeToCompleteLevels = {60, 60};
  Start();
  timer->SetEnabled(true);
  engine.RunGameTime(2);
  EXPECT_FALSE(c->diaCalled);
  EXPECT_EQ(timer->timecounterText->text, "") << "no countdown";
  EXPECT_EQ(logs.Errors(),
            std::vector<std::string>{"TimeController: no time set for level index 4; the level is untimed"});
}

TEST_F(TimeControllerTest, TheDelayedEnablerStartsTheTimerAfterItsGameTimeAndOnlyThenTheClockShows) {
  GlobalScripts::CurrLevelIndex = 1;  // starts without a running timer
  Build();
  // The box has to be assigned before Start and begins hidden, so the test can tell that the
  // running timer is what shows it.
  timer->clockBox = Hidden("ClockBox");
  Start();
  ASSERT_FALSE(timer->enabled());
  auto* enabler = Object("Enabler")->AddComponent<game::timeonnn>();
  enabler->onScriptt();
  // The enabler's delay must end between 4.4 and 4.6 game seconds.
  engine.RunGameTime(4.4);
  EXPECT_FALSE(timer->enabled());
  EXPECT_FALSE(timer->clockBox->activeSelf()) << "no clock while the level has none running";
  engine.RunGameTime(0.2);
  EXPECT_TRUE(timer->enabled());
  EXPECT_TRUE(timer->clockBox->activeSelf());
  timer->SetEnabled(false);  // a cargo check stops the clock: it stays in sight, held
  engine.RunGameTime(1);
  EXPECT_TRUE(timer->clockBox->activeSelf());
}

}  // namespace
