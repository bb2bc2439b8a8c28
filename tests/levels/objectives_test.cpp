/*
 * Checks how a level's objectives open and close in turn, how a trigger zone passes on the
 * player's coming and going, and how a bot chases and explodes. The objective tests set the level
 * index, fill the lists on an inactive holder and then activate it, because starting is what reads
 * both. After one frame they compare active flags, the current index, the timer and the log. The
 * relay and bot tests build no controller; they place a car and let physics or game time run.
 */
#include "levels/objectives/activity.h"
#include "levels/objectives/enemy_bot.h"
#include "levels/objectives/objective_handler.h"
#include "levels/objectives/player_trigger_relay.h"
#include "tests/levels/level_test_fixture.h"

namespace level_test {
namespace {

using game::GlobalScripts;

class ActivityTest : public LevelTest {
 protected:
  ActivityTest() { MakeController(); }
  // Returns the Activity still inactive, so the caller can add to it and must activate the holder
  // and step a frame to start it. A further call points the members at new objects.
  game::Activity* MakeActivity(int level) {
    GlobalScripts::CurrLevelIndex = level;
    holder = Obj("Activity", false);
    auto* a = holder->AddComponent<game::Activity>();
    a1 = Obj("A1", false);
    a2 = Obj("A2", false);
    b1 = Obj("B1", false);
    a->objectives.resize(2);
    // The flag says whether closing the objective deactivates the object. The empty entry stands
    // before a2 on purpose of order: a2 can open only if the walk goes on past it.
    a->objectives[0].AssociatedObjects = {{true, a1}, {false, {}}, {false, a2}};
    a->objectives[1].AssociatedObjects = {{true, b1}};
    return a;
  }
  GameObject *holder = nullptr, *a1 = nullptr, *a2 = nullptr, *b1 = nullptr;
};

TEST_F(ActivityTest, OpeningSkipsEmptyEntriesAndClosingDeactivatesOnlyFlaggedObjects) {
  game::Activity* a = MakeActivity(4);
  holder->SetActive(true);
  engine.Step();
  EXPECT_TRUE(a1->activeSelf());
  EXPECT_TRUE(a2->activeSelf());
  EXPECT_TRUE(logs.Contains("start01"));
  // Closes objective 0 and opens objective 1: a1 is flagged and goes off, a2 is not and stays on,
  // b1 comes on.
  a->Fornextobjective();
  EXPECT_FALSE(a1->activeSelf());
  EXPECT_TRUE(a2->activeSelf());
  EXPECT_TRUE(b1->activeSelf());
  EXPECT_EQ(a->CurrentObjective, 1);
  a->Fornextobjective();  // past the last: closes it again, opens nothing
  EXPECT_FALSE(b1->activeSelf());
  // The index stays on the last objective, 1 of a list of two, and does not run on to 2.
  EXPECT_EQ(a->CurrentObjective, 1);
}

TEST_F(ActivityTest, OnLevelIndex1EveryOpeningSwitchesTheTimerOnAndOnOthersNever) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    timer->SetEnabled(false);
    game::Activity* a = MakeActivity(level);
    holder->SetActive(true);
    engine.Step();
    EXPECT_EQ(timer->enabled(), level == 1);
    // Switched off again so that the next check sees what InitObjective does by itself, not what
    // the start left behind.
    timer->SetEnabled(false);
    a->InitObjective(7);  // out of range: nothing opens, the timer step still runs
    EXPECT_EQ(timer->enabled(), level == 1);
    EXPECT_EQ(a->CurrentObjective, 0);
    // The static instance allows one Activity at a time, so the holder has to be gone before the
    // next round makes another; the step lets the destruction take effect.
    engine.Destroy(holder);
    engine.Step();
  }
}

TEST_F(ActivityTest, StartOnLevelIndexes0And10ClosesTheUpperPlank) {
  MakeActivity(10);
  holder->SetActive(true);
  engine.Step();
  // MakeController leaves both planks active, so the first check shows a switch-off by the start
  // and the second that the other plank was left alone.
  EXPECT_FALSE(On("truck2upperplank"));
  EXPECT_TRUE(On("truckPlankuper"));
}

TEST_F(ActivityTest, ASecondActivityInTheSceneRemovesItself) {
  MakeActivity(3);
  holder->SetActive(true);
  // A Ref, because the whole object goes, not just the component, and the Ref then tests as false.
  engine::Ref<GameObject> second = Obj("Second");
  second->AddComponent<game::Activity>();
  engine.Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(game::Activity::instance.get(), holder->GetComponent<game::Activity>());
}

// The static instance outlives a scene. If the old one still counted after the reload, the new
// Activity would take itself for a second one and be removed.
TEST_F(ActivityTest, TheActivityOfAReloadedSceneIsKept) {
  const std::string file = data.Write("Level.json", R"({"objects": [
    {"name": "Activity", "components": [{"type": "Activity"}]}]})");
  // Cuts the five characters of ".json", since LoadSceneNow is given the path without its
  // extension; it returns an empty string on success.
  const std::string scene = file.substr(0, file.size() - 5);
  ASSERT_EQ(engine.LoadSceneNow(scene), "");
  engine.Step();
  game::Activity* first = game::Activity::instance.get();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(engine.LoadSceneNow(scene), "");
  // A removal would have taken effect by the end of this frame, so the checks below see what is
  // left after it.
  engine.Step();
  ASSERT_NE(game::Activity::instance.get(), nullptr);
  EXPECT_NE(engine.FindObjectOfType<game::Activity>(), nullptr) << "the new level's Activity lives";
}

TEST_F(ActivityTest, StartPosesOutOfRangeAreLoggedAndSkipped) {
  game::Activity* a = MakeActivity(3);
  GameObject* poses = Obj("Poses");
  GameObject* p0 = Obj("P0", true, {4, 0, 9});
  // The parent stands at the origin, so the pose stays at {4, 0, 9}. It is the one child, which
  // makes 0 the one valid index.
  p0->transform().SetParent(&poses->transform());
  a->Player = Car({0, 1, 0});
  a->PlayerPositionsParent = &poses->transform();
  // Called directly while the holder is still inactive; placing the player does not need a started
  // Activity.
  a->setplayer_postion(0);
  EXPECT_LT(Vector3::Distance(a->Player->transform().position(), {4, 0, 9}), 0.01f);
  a->setplayer_postion(5);
  a->setplayer_postion(-1);
  EXPECT_TRUE(logs.Contains("no start pose 5"));
  // The car is still at pose 0, so neither 5 nor -1 moved it.
  EXPECT_LT(Vector3::Distance(a->Player->transform().position(), {4, 0, 9}), 0.01f);
}

class ObjectiveHandlerTest : public LevelTest {
 protected:
  ObjectiveHandlerTest() { MakeController(); }
  // Unlike MakeActivity, this activates the holder and runs a frame, so the handler comes back
  // already playing. The level index picks the mission: 0 has one objective, 1 has two, and a
  // higher index has none in this list.
  game::ObjectiveHandler* MakeHandler(int level) {
    GlobalScripts::CurrLevelIndex = level;
    holder = Obj("Handler", false);
    auto* h = holder->AddComponent<game::ObjectiveHandler>();
    h->AllMissions.resize(2);
    m0 = Obj("M0", false);
    m1a = Obj("M1a", false);
    m1b = Obj("M1b", false);
    h->AllMissions[0].Objectives.resize(1);
    h->AllMissions[0].Objectives[0].AssociatedObjects = {{true, m0}};
    h->AllMissions[1].Objectives.resize(2);
    h->AllMissions[1].Objectives[0].AssociatedObjects = {{true, m1a}};
    h->AllMissions[1].Objectives[1].AssociatedObjects = {{true, m1b}};
    holder->SetActive(true);
    engine.Step();
    return h;
  }
  GameObject *holder = nullptr, *m0 = nullptr, *m1a = nullptr, *m1b = nullptr;
};

TEST_F(ObjectiveHandlerTest, PlaysTheMissionOfTheLevelAndSwitchesTheTimerOnMission1) {
  // Off beforehand, so that finding it on below proves the start of mission 1 did it.
  timer->SetEnabled(false);
  game::ObjectiveHandler* h = MakeHandler(1);
  EXPECT_EQ(game::ObjectiveHandler::instance.get(), h);
  EXPECT_TRUE(m1a->activeSelf());
  EXPECT_FALSE(m0->activeSelf());
  EXPECT_TRUE(timer->enabled());
  h->Fornextobjective();
  EXPECT_FALSE(m1a->activeSelf());
  EXPECT_TRUE(m1b->activeSelf());
  EXPECT_TRUE(logs.Contains("nextobjective"));
}

TEST_F(ObjectiveHandlerTest, InitMissionOutOfRangeKeepsTheMission) {
  // Two missions exist, so 5 lies past the end and -1 before the beginning; both leave mission 0
  // current.
  game::ObjectiveHandler* h = MakeHandler(0);
  h->InitMission(5);
  EXPECT_EQ(h->CurrentMission, 0);
  h->InitMission(-1);
  EXPECT_EQ(h->CurrentMission, 0);
}

TEST_F(ObjectiveHandlerTest, ALevelWithoutAMissionPlaysAnEmptyOne) {
  timer->SetEnabled(false);
  // Index 14 with two missions: there is no fallback to mission 0, so m0 stays closed, yet the
  // start still runs and logs.
  game::ObjectiveHandler* h = MakeHandler(14);
  EXPECT_FALSE(m0->activeSelf());
  EXPECT_TRUE(logs.Contains("start00"));
  h->Fornextobjective();  // nothing to close or open, no read past the list
  EXPECT_EQ(h->CurrentObjective, 0);
  EXPECT_FALSE(timer->enabled());
}

// Counts calls made through bindable events.
class Counter : public engine::Behaviour {
 public:
  int enters = 0, exits = 0;
  void Enter() { ++enters; }
  void Exit() { ++exits; }
  // Gives the methods the names under which an event call finds them, as in {target, "Counter",
  // "Enter", {}}.
  static void Bind(engine::ClassBuilder<Counter>& c) {
    c.op("Enter", &Counter::Enter);
    c.op("Exit", &Counter::Exit);
  }
};

class RelayTest : public LevelTest {
 protected:
  // Counter is known to the tests alone, so it is registered here, before an event names it.
  RelayTest() { engine.classDb().Register<Counter, engine::Behaviour>("Counter"); }
};

TEST_F(RelayTest, EntersOnceUntilThePlayerHasLeft) {
  auto* relay = Zone<game::PlayerTriggerRelay>({0, 0, 0}, {4, 4, 4});
  GameObject* target = Obj("Target");
  auto* counter = target->AddComponent<Counter>();
  relay->onenter.calls.push_back({target, "Counter", "Enter", {}});
  relay->onexit.calls.push_back({target, "Counter", "Exit", {}});
  GameObject* car = Car({0, 0, 0});
  // A few frames, so that physics has run and reported the overlap.
  engine.RunFrames(3);
  EXPECT_EQ(counter->enters, 1);
  EXPECT_TRUE(relay->check);
  car->transform().SetPosition({0, 0, 1});  // moving around inside
  engine.RunFrames(3);
  EXPECT_EQ(counter->enters, 1);
  // Far outside: the zone reaches 2 from its centre and the car 2.1, so contact ends at about 4.1.
  car->transform().SetPosition({0, 0, 20});
  engine.RunFrames(3);
  EXPECT_EQ(counter->exits, 1);
  EXPECT_FALSE(relay->check);
  car->transform().SetPosition({0, 0, 0});
  engine.RunFrames(3);
  EXPECT_EQ(counter->enters, 2);
  EXPECT_TRUE(logs.Contains("playerrrrrr trrigggeeeeeeeeer"));

  Car({0, 0, 0}, "Untagged");
  engine.RunFrames(3);
  EXPECT_EQ(counter->enters, 2);
}

class BotTest : public LevelTest {};

// The bot starts 25 away and has to cover 15 to reach its limit of 10, which takes 3 s at speed 5.
// After 2.9 s it is still about 10.5 away; after 3.1 s it has stopped.
TEST_F(BotTest, PursuesUntilItsFollowingLimitWhileFacingTheTarget) {
  GameObject* player = Car({0, 0, 25});
  GameObject* botObject = Obj("Bot", true, {0, 0, 0});
  auto* bot = botObject->AddComponent<game::enemyBot>();
  bot->speed = 5;
  bot->followingLimit = 10;
  engine.RunGameTime(2.9);
  EXPECT_GT(Vector3::Distance(botObject->transform().position(), player->transform().position()), 10);
  engine.RunGameTime(0.2);
  const float d = Vector3::Distance(botObject->transform().position(), player->transform().position());
  EXPECT_LE(d, 10);
  // It stops on the first frame within the limit, so it may overshoot by part of one frame's move,
  // but not by 0.2.
  EXPECT_GT(d, 9.8f);
  engine.RunGameTime(1);
  EXPECT_NEAR(Vector3::Distance(botObject->transform().position(), player->transform().position()), d, 1e-3);
  // The bot stands near z = 15, so the player is now about 8.1 away, inside the limit: the bot
  // turns without moving. A dot product above 0.999 means it is less than about 2.6 degrees off.
  player->transform().SetPosition({8, 0, 14});  // moves aside, still close
  engine.RunFrames(2);
  const Vector3 toPlayer = (player->transform().position() - botObject->transform().position()).normalized();
  EXPECT_GT(Vector3::Dot(botObject->transform().forward(), toPlayer), 0.999f);
  EXPECT_TRUE(logs.Contains("MOve towards running "));
}

TEST_F(BotTest, ExplodesOnTouchingThePlayerAndGoesAfterOneAndAHalfGameSeconds) {
  GameObject* botObject = Obj("Bot", true, {0, 0.5f, 0});
  auto* box = botObject->AddComponent<engine::BoxCollider>();
  box->SetSize({1, 1, 1});
  auto* bot = botObject->AddComponent<game::enemyBot>();
  bot->speed = 5;
  // No distance at which to stop, so the chase ends in contact.
  bot->followingLimit = 0;
  bot->explosionFx = Part("Explosion");
  GameObject* player = Car({0, 0.5f, 4});
  // The faces are 4 - 0.5 - 2.1 = 1.4 apart and close at 5 + 4 = 9 per second, so they touch after
  // about 0.16 s. The bot is then due to go at about 1.7 s: present at 1.2 s, gone at 2.8 s.
  body->SetVelocity({0, 0, -4});
  engine::Ref<GameObject> alive = botObject;
  engine.RunGameTime(1.2);
  EXPECT_TRUE(On("Explosion"));
  EXPECT_TRUE(alive);
  engine.RunGameTime(1.6);
  EXPECT_FALSE(alive);
  (void)player;
}

TEST_F(BotTest, WithoutAPlayerTheBotStandsStill) {
  // With a player to follow, speed 5 would carry it up to 5 units in this second.
  GameObject* botObject = Obj("Bot", true, {1, 0, 1});
  botObject->AddComponent<game::enemyBot>()->speed = 5;
  engine.RunGameTime(1);
  EXPECT_LT(Vector3::Distance(botObject->transform().position(), {1, 0, 1}), 1e-4);
}

}  // namespace
}  // namespace level_test
