/*
 * Runs a GameController through the life of a transport level: its start, win, failure, pause and
 * resume, and the rate prompts. The tests set the static level data and the saved values first,
 * then build and start the scene, call the handlers that buttons and endings would call, and read
 * the result from panels, logs and the store. Delays are checked just before and just after they
 * are due. Stopping the time scale tells real-time waits, which go on, from game-time waits, which
 * stand still.
 */
#include "core/transport/game_controller.h"

#include <climits>

#include "ads/config/ad_ids.h"
#include "core/progress/global_scripts.h"
#include "platform/render/data/sky.h"
#include "platform/ui/slider.h"
#include "tests/core/transport/transport_fixture.h"

namespace {

using game::GameController;
using game::GameStates;
using game::GlobalScripts;

// The constructor passes the frame length on to the base fixture, so a derived fixture could run
// the same controller at another frame rate; the default is 60 frames a second.
class GameControllerTest : public transport_test::TransportTest {
 protected:
  explicit GameControllerTest(double frameStep = 1.0 / 60.0) : TransportTest(frameStep) {}
  // An unset reference counts as inactive, so a table can expect false for an object without first
  // checking that it exists.
  bool Active(const engine::Ref<engine::GameObject>& o) const { return o && o->activeSelf(); }
};

// Transport modes report CurrLevelIndex (3) and parking modes ParkingLevelIndex (5), so the number
// in the event shows which index was read. The switch silences the event but not the transport log
// line. Mode names match by exact case: carT_Mode_ sends nothing.
TEST_F(GameControllerTest, StartSendsTheLevelStartEventOnlyWhileTheSwitchIsOn) {
  struct Case {
    const char* mode;
    bool firebase;
    std::vector<std::string> events;
    bool transportLine;
  };
  const Case cases[] = {
      {"CarT_Mode_", true, {"VOXA5_GP_CarT_3"}, true},   {"BikeT_Mode_", true, {"VOXA5_GP_BikeT_3"}, true},
      {"CarP_Mode_", true, {"VOXA5_GP_CarP_5"}, false},  {"BikeP_Mode_", true, {"VOXA5_GP_BikeP_5"}, false},
      {"CarT_Mode_", false, {}, true},                   {"BikeT_Mode_", false, {}, true},
      {"", true, {}, false},                              {"carT_Mode_", true, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.firebase ? " on" : " off"));
    GlobalScripts::CurrLevelIndex = 3;
    GlobalScripts::ParkingLevelIndex = 5;
    game::AdIDs::Check_Firebase = c.firebase;
    store().SetString("Mode", c.mode);
    analytics->events.clear();
    logs.Clear();
    // The object stays hidden while the component is added, so the controller starts only on
    // activation, with mode, switch and level already set.
    engine::GameObject* object = Hidden("Controller");
    object->AddComponent<GameController>();
    object->SetActive(true);
    engine.Step();
    EXPECT_EQ(analytics->events, c.events);
    EXPECT_EQ(logs.Count("Bikeeeeee transporrrrt modeeeee0"), c.transportLine ? 1 : 0);
    // The controller is destroyed and the frame stepped before the next pass, so two controllers
    // never answer the same case.
    engine.Destroy(object);
    engine.Step();
  }
  // The switch is static and would otherwise stay as the last case left it for the tests that
  // follow.
  game::AdIDs::Check_Firebase = false;
}

TEST_F(GameControllerTest, TheSceneStartSetsTheLevelUpAndLogsWhatIsSaved) {
  struct Case {
    int level;
    bool truck, timer, water, ship, dummy;
    const char* sky;  // "" untouched
  };
  const Case cases[] = {
      {0, true, true, false, true, false, "Day"},    {1, false, false, false, true, false, ""},
      {2, true, false, false, true, false, "Dusk"},  {7, true, true, false, true, false, "Day"},
      {12, true, true, false, true, true, "Day"},    {13, true, false, true, true, false, "Dusk"},
      {14, true, true, false, false, false, "Day"},  {19, true, false, true, true, false, "Dusk"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE("level " + std::to_string(k.level));
    engine.LoadSceneNow("Demo");  // a clean slate with a sky of its own
    // A sky with a known name makes an untouched one recognizable: level 1 must still show Before,
    // while the other levels replace it with Day or Dusk.
    engine::SetSky(engine, engine::SkyMaterial::Flat({0, 1, 0, 1}, "Before"));
    GlobalScripts::CurrLevelIndex = k.level;
    store().SetInt("earing", 42);
    logs.Clear();
    BuildAndStart();
    EXPECT_EQ(Active(c->DEFAULTTRUCK), k.truck);
    EXPECT_EQ(timer->enabled(), k.timer);
    EXPECT_EQ(Active(c->WATERPLANE), k.water);
    EXPECT_EQ(Active(c->ship), k.ship);
    EXPECT_EQ(Active(c->DummyTruckLvl13), k.dummy);
    EXPECT_EQ(engine::FindSky(engine)->material.name, *k.sky ? k.sky : "Before");
    const auto truck1 = c->truck1->transform().position();
    EXPECT_EQ(truck1.x == 5 && truck1.z == 9, k.level == 7) << "truck1 moves on level 7 only";
    if (k.dummy) { EXPECT_FLOAT_EQ(c->DummyTruckLvl13->transform().position().x, -3); }
    EXPECT_TRUE(logs.Contains("earningggggggg42"));
    EXPECT_TRUE(logs.Contains("Globel Num:" + std::to_string(k.level)));
    EXPECT_EQ(c->State, GameStates::None);
    EXPECT_EQ(engine.time().timeScale, 1);
  }
}

TEST_F(GameControllerTest, TheDeveloperOverridePlaysItsLevelWhateverWasPicked) {
  struct Case {
    int number, played;
  };
  // The override is clamped to the levels 0 to 19: 12 is kept, 25 becomes 19 and -2 becomes 0. It
  // also replaces the level 3 that was picked.
  for (const Case k : {Case{12, 12}, Case{25, 19}, Case{-2, 0}}) {
    SCOPED_TRACE(k.number);
    GlobalScripts::CurrLevelIndex = 3;
    Build();
    c->DEVELOPERMODE = true;
    c->DEVELOPER_LEVEL_NUMBER = k.number;
    Start();
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, k.played);
    EXPECT_EQ(timer->remainder, k.played) << "the timer reads the overridden level";
  }
}

// A win raises the saved level only when the level played is the highest one saved: 4 with 4 saved
// gives 5, while 3 with 10 saved leaves 10. Level 19 is the last, so 19 stays 19. Bike transport
// keeps its progress under a key of its own.
TEST_F(GameControllerTest, AWinPaysAndUnlocksOncePerSceneAndStopsTheTimer) {
  struct Case {
    const char* name;
    bool bike;
    int level, saved;
    const char* key;
    int stored;
  };
  const Case cases[] = {
      {"car, highest level", false, 4, 4, "CurrLevelIndex", 5},
      {"bike key in bike transport", true, 4, 4, "CurrLevelIndexBike", 5},
      {"older level", false, 3, 10, "CurrLevelIndex", 10},
      {"top level", false, 19, 19, "CurrLevelIndex", 19},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    GlobalScripts::ResetToDefaults();
    GlobalScripts::CurrLevelIndex = k.level;
    GlobalScripts::bikelevel = k.bike;
    store().SetInt(k.key, k.saved);
    store().SetInt("PlayerScore", 10);
    logs.Clear();
    BuildAndStart();
    c->newsuccess();
    // The second call must add nothing. The reward is 150, so 10 coins become 160, and a second
    // payment would show as 310.
    c->newsuccess();  // a second ending reaches it too
    EXPECT_EQ(store().GetInt(k.key), k.stored);
    EXPECT_EQ(store().GetInt("PlayerScore"), 160) << "paid once";
    EXPECT_TRUE(controls->Completedpanel->activeSelf());
    EXPECT_FALSE(timer->enabled()) << "a won level stops its timer";
    EXPECT_TRUE(GameController::isGameOver);
    EXPECT_EQ(logs.Count("0level"), k.level == 19 ? 1 : 0);
  }
}

TEST_F(GameControllerTest, TheFirstWinOfLevel2ShowsTheRatePanelOnce) {
  GlobalScripts::CurrLevelIndex = 2;
  BuildAndStart();
  c->newsuccess();
  EXPECT_TRUE(c->RateUsPanel->activeSelf());
  EXPECT_EQ(store().GetInt("rateUs"), 1);
  // The statics are reset and the scene is built again, so it is the saved rateUs value, not a
  // leftover flag, that keeps the panel away the second time.
  GlobalScripts::ResetToDefaults();
  GlobalScripts::CurrLevelIndex = 2;
  BuildAndStart();
  c->newsuccess();
  EXPECT_FALSE(c->RateUsPanel->activeSelf());
}

TEST_F(GameControllerTest, TheFailureIsShownOnceWhileStateStaysPaused) {
  BuildAndStart();
  c->OnFail();
  EXPECT_TRUE(c->failedPanel->activeSelf());
  EXPECT_FALSE(c->ENGUINEBUTTON->activeSelf());
  EXPECT_FALSE(c->RCCcanvas->activeSelf());
  EXPECT_TRUE(c->diaCalled);
  EXPECT_EQ(c->State, GameStates::Paused);
  EXPECT_EQ(engine.time().timeScale, 1) << "failure leaves the time scale";
  // The panel and the state are put back by hand so that the second call's effect can be seen:
  // diaCalled stops the panel from showing again, but the state is still set to Paused.
  c->failedPanel->SetActive(false);
  c->State = GameStates::None;
  c->OnFail();
  EXPECT_FALSE(c->failedPanel->activeSelf()) << "nothing new is shown";
  EXPECT_EQ(c->State, GameStates::Paused);
}

// The failure is due after 2 s, so nothing has happened at 1.9 s and it has at 2.1 s.
TEST_F(GameControllerTest, AfterOnFailFailsAfterItsGameTimeDelay) {
  BuildAndStart();
  c->AfterOnFail(2);
  engine.RunGameTime(1.9);
  EXPECT_FALSE(c->diaCalled);
  engine.RunGameTime(0.2);
  EXPECT_TRUE(c->diaCalled);
}

// At 60 frames a second a 0.06 s wait is 3.6 frames: the bar still keeps its
// figures to within a frame.
TEST_F(GameControllerTest, ResumeRunsItsLoadingBarInRealTimeWhilePaused) {
  BuildAndStart();
  // The panel's bar, which the canvas fills too, follows the percentage.
  engine::GameObject* barObject = Object("Bar");
  barObject->transform().SetParent(&c->loadingGameplay->transform());
  auto* bar = barObject->AddComponent<engine::Slider>();
  // The percentage ends at 99, so a maximum of 99 makes the last step fill the bar.
  bar->maxValue = 99;
  c->OnPauseTap();
  EXPECT_TRUE(c->pausedPanel->activeSelf());
  EXPECT_EQ(c->State, GameStates::Paused);
  // The time scale is checked only after a frame has run, when the pause has taken effect.
  engine.Step();
  EXPECT_EQ(engine.time().timeScale, 0);
  c->OnResumeTap();
  c->OnResumeTap();  // a second tap while the bar runs is ignored
  const double start = engine.time().realtimeSinceStartup;
  std::vector<std::string> shown;
  bool breakSeen = false;
  double breakAt = 0, doneAt = 0;
  // Nine seconds outlast the 7.7 s sequence, so the loop also sees anything shown after its end.
  while (engine.time().realtimeSinceStartup - start < 9) {
    engine.Step();
    const std::string& t = c->loading_Text->text;
    // Records a text only when it changes. A step lasts about 3.6 frames, so looking once a frame
    // misses none of them.
    if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
    if (!breakSeen && c->interstitial->activeSelf()) {
      breakSeen = true;
      breakAt = engine.time().realtimeSinceStartup - start;
      EXPECT_EQ(t, "69%");
      EXPECT_FLOAT_EQ(bar->value(), 69);
      EXPECT_TRUE(c->LoadingP_Native->activeSelf());
    }
    // The pause set the state to Paused, and its return to None marks the end of the resume. Zero
    // stands for not finished yet, so only the first such frame is kept.
    if (!doneAt && c->State == GameStates::None) doneAt = engine.time().realtimeSinceStartup - start;
  }
  std::vector<std::string> expected;
  for (int i = 0; i <= 99; ++i) expected.push_back(std::to_string(i) + "%");
  // Every percentage from 0 to 99 appears once and in order, which also shows that the second tap
  // did not restart the count.
  EXPECT_EQ(shown, expected);
  constexpr double kFrame = 1.0 / 60;
  // The break comes after 70 waits of 0.06 s, 70 * 0.06 = 4.2 s. If each wait were rounded up to 4
  // whole frames it would come at 70 * 4 / 60 = 4.67 s, far outside the one-frame tolerance.
  EXPECT_NEAR(breakAt, 4.2, kFrame);
  EXPECT_NEAR(doneAt, GameController::kLoadingSteps.Seconds(), kFrame);
  EXPECT_NEAR(doneAt, 7.7, kFrame);
  EXPECT_FLOAT_EQ(bar->value(), 99);
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(c->pausedPanel->activeSelf());
  EXPECT_FALSE(c->loadingGameplay->activeSelf());
  EXPECT_FALSE(c->interstitial->activeSelf());
  EXPECT_TRUE(c->RCCcanvas->activeSelf());
}

TEST_F(GameControllerTest, TimeUpCancelsTheControllersRoutines) {
  BuildAndStart();
  c->OnResumeTap();
  engine.RunFor(1);
  c->Dia_TimesUp();
  // The 7 is the fallback for an absent key, so reading 0 proves that the value was really
  // written.
  EXPECT_EQ(store().GetInt("InventoryStoredToLoad", 7), 0);
  EXPECT_TRUE(c->failedPanel->activeSelf());
  // Ten seconds are longer than the whole resume. Had it survived, it would have set the time
  // scale to 1 and shown the canvas again.
  engine.RunFor(10);
  EXPECT_EQ(engine.time().timeScale, 0) << "the resume bar never ends";
  EXPECT_NE(c->loading_Text->text, "99%");
  EXPECT_FALSE(c->RCCcanvas->activeSelf());
}

TEST_F(GameControllerTest, NextLevelAdvancesOnceForADoubleTapAndReloadsTheScene) {
  GlobalScripts::CurrLevelIndex = 4;
  BuildAndStart();
  c->OnNextTap();
  // The second tap arrives while the load is already running and must not count, or level 4 would
  // lead to 6.
  c->OnNextTap();
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 5);
  EXPECT_TRUE(c->loadingRunning());
}

// The form without an argument waits 1.2 s and the form with one waits 5 s. A noNext of 1 steps
// the level back by one, 6 to 5, but not below 0; a 0 leaves it alone. The end shows either the
// rate prompt or the success panel, not both.
TEST_F(GameControllerTest, TheDelayedSuccessWaitsItsGameTimeAndOffersTheRatePromptOnLevel2) {
  struct Case {
    const char* name;
    int level, noNext;  // noNext < 0: the first form
    double delay;
    bool ratePrompt;
    int levelAfter;
  };
  const Case cases[] = {
      {"first form, level 2", 2, -1, 1.2, true, 2},
      {"first form, level 3", 3, -1, 1.2, false, 3},
      {"second form steps back to 5", 6, 1, 5, true, 5},
      {"second form with 0 keeps the level", 6, 0, 5, false, 6},
      {"second form at level 0 stays at 0", 0, 1, 5, false, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    GlobalScripts::ResetToDefaults();
    GlobalScripts::CurrLevelIndex = k.level;
    logs.Clear();
    BuildAndStart();
    if (k.noNext < 0)
      c->OnSuccessAfter();
    else
      c->OnSuccessAfter(k.noNext);
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, k.levelAfter);
    engine.time().timeScale = 0;
    // The paused run is longer than the delay, so a wait on real time would show a panel here. The
    // delay then still has its full length to go.
    engine.RunFor(k.delay + 1);
    EXPECT_FALSE(c->RateUsPanel->activeSelf() || c->successPanel->activeSelf()) << "nothing fires while paused";
    engine.time().timeScale = 1;
    engine.RunGameTime(k.delay - 0.1);
    EXPECT_FALSE(c->RateUsPanel->activeSelf() || c->successPanel->activeSelf());
    engine.RunGameTime(0.2);
    EXPECT_EQ(c->RateUsPanel->activeSelf(), k.ratePrompt);
    EXPECT_EQ(c->successPanel->activeSelf(), !k.ratePrompt);
    // The log line belongs to the prompt on level 2; the prompt that follows the step back to 5
    // does not write it.
    EXPECT_EQ(logs.Count("rateShow"), k.ratePrompt && k.level == 2 ? 1 : 0);
  }
}

TEST_F(GameControllerTest, TheSuccessDialogStepsTheCarProgressOncePerScene) {
  struct Case {
    int saved, stored;
  };
  // The dialog advances the saved level only below 9: 3 becomes 4, while 9 and 12 stay. Two calls
  // reach the dialog in each scene, so a missing once-only guard would turn 3 into 5.
  for (const Case k : {Case{3, 4}, Case{9, 9}, Case{12, 12}}) {
    SCOPED_TRACE(k.saved);
    GlobalScripts::ResetToDefaults();
    store().SetInt("CurrLevelIndex", k.saved);
    BuildAndStart();
    c->Openrateuspanel();  // runs the success dialog
    c->OnSuccess();        // and the delayed success reaches it as well
    EXPECT_EQ(store().GetInt("CurrLevelIndex"), k.stored);
    EXPECT_TRUE(c->successPanel->activeSelf());
    EXPECT_EQ(c->State, GameStates::Paused);
    EXPECT_FALSE(GameController::rateUsFlag);
  }
}

TEST_F(GameControllerTest, TheSuccessCountAndTheRateChoicesAreSavedAndSaturate) {
  BuildAndStart();
  c->OnSuccess();
  EXPECT_EQ(store().GetInt("Success"), 2) << "absent: the first success stores 2";
  // One more success at INT_MAX would overflow a signed int, which is undefined behaviour, so the
  // count has to stay where it is.
  store().SetInt("Success", INT_MAX);
  c->OnSuccess();
  EXPECT_EQ(store().GetInt("Success"), INT_MAX);
  c->RateUsPanel->SetActive(true);
  c->OnLater();
  EXPECT_FALSE(c->RateUsPanel->activeSelf());
  EXPECT_EQ(store().GetInt("RateSeen"), 1);
  c->RateUsPanel->SetActive(true);
  // RateUsPanel and Rateuspanel are two separate objects whose names differ only in case. Rating
  // has to close both, whichever was open.
  c->Rateuspanel->SetActive(true);
  c->OnRatedUS();
  EXPECT_FALSE(c->RateUsPanel->activeSelf()) << "the prompt that was shown goes";
  EXPECT_FALSE(c->Rateuspanel->activeSelf());
  EXPECT_EQ(store().GetInt("Rated"), 1);
  // Without an ad driver in the scene the store page cannot be opened; the choice is still saved
  // and the missing driver only logged.
  EXPECT_TRUE(logs.Contains("RateUs: no ad driver to open the store page"));
}

// This panel remembers its showing under RATEUS, not under the rateUs key that a win on level 2
// writes. Hiding it by hand first shows that the second call does not bring it back.
TEST_F(GameControllerTest, OpenrateuspanelShowsItsPanelOnlyTheFirstTime) {
  BuildAndStart();
  c->Openrateuspanel();
  EXPECT_TRUE(c->Rateuspanel->activeSelf());
  EXPECT_EQ(store().GetInt("RATEUS"), 1);
  c->Rateuspanel->SetActive(false);
  c->Openrateuspanel();
  EXPECT_FALSE(c->Rateuspanel->activeSelf());
}

TEST_F(GameControllerTest, TheDeadCountersTestTheirOptionalTexts) {
  BuildAndStart();
  c->CountDeadAI = 4;
  // Both calls run first with the text fields unset and must still work on the counter without
  // logging an error; the same calls then repeat with the texts in place.
  c->ForUI_OnDeadAI();
  c->DeadInfoClear();
  EXPECT_EQ(c->CountDeadAI, 0);
  c->CountDeadAITxt = TextObject("Dead");
  c->CountDeadCiviliansTxt = TextObject("Civilians");
  c->CountDeadAI = 3;
  c->ForUI_OnDeadAI();
  EXPECT_EQ(c->CountDeadAITxt->text, "3");
  c->DeadInfoClear();
  EXPECT_EQ(c->CountDeadCiviliansTxt->text, "0/0");
  EXPECT_TRUE(logs.Errors().empty());
}

}  // namespace
