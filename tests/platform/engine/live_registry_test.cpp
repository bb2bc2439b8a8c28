// The registry behind T::instance and the session records: each engine has
// its own, the names follow the engine whose code runs, and a new engine
// starts empty.
#include "platform/engine/live_access.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.h"

namespace {

struct Session {
  int level = 0;
  std::vector<int> picks;
};

// Registers itself as the live one when it wakes, and reads both names every
// frame, as game code does.
class Beacon : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<Beacon> instance;
  static inline engine::SessionField<&Session::level> level;
  static inline engine::SessionField<&Session::picks> picks;

  void Awake() override { instance = this; }
  void Update() override {
    seenSelf = instance.get() == this;
    seenLevel = level;
  }
  bool seenSelf = false;
  int seenLevel = -1;
};

Beacon* Spawn(engine::Engine& e, const char* name) {
  e.classDb().Register<Beacon, engine::Behaviour>("Beacon");
  return e.CreateGameObject(name)->AddComponent<Beacon>();
}

TEST(LiveRegistry, TwoEnginesSideBySideEachSeeTheirOwnInstanceAndRecords) {
  engine::Engine a, b;
  Beacon* inA = Spawn(a, "A");
  Beacon::level = 3;  // the engine that ran last: a
  Beacon::picks.push_back(7);
  Beacon* inB = Spawn(b, "B");
  Beacon::level = 11;

  EXPECT_EQ(Beacon::instance.get(), inB) << "b ran last";
  EXPECT_EQ(Beacon::level, 11);
  EXPECT_TRUE(Beacon::picks.empty()) << "b's record starts at its defaults";

  a.Step();
  EXPECT_TRUE(inA->seenSelf);
  EXPECT_EQ(inA->seenLevel, 3);
  EXPECT_EQ(Beacon::instance.get(), inA) << "after a's frame the names read a";
  ASSERT_EQ(Beacon::picks.size(), 1u);
  EXPECT_EQ(Beacon::picks[0], 7);

  b.Step();
  EXPECT_TRUE(inB->seenSelf);
  EXPECT_EQ(inB->seenLevel, 11);
  EXPECT_EQ(a.registry().Record<Session>().level, 3) << "b's writes never reach a";
}

TEST(LiveRegistry, ADestroyedInstanceTestsFalseAndANewEngineStartsEmpty) {
  {
    engine::Engine e;
    Beacon* beacon = Spawn(e, "Beacon");
    Beacon::level = 5;
    EXPECT_TRUE(Beacon::instance);
    EXPECT_TRUE(Beacon::instance == beacon);
    e.Destroy(&beacon->gameObject());
    e.Step();
    EXPECT_FALSE(Beacon::instance);
    EXPECT_TRUE(Beacon::instance == nullptr);
    EXPECT_THROW(Beacon::instance->Update(), engine::MissingReferenceError);
    e.registry().Clear();
    EXPECT_EQ(Beacon::level, 0) << "a cleared registry is a new session";
    Beacon::level = 9;
  }
  EXPECT_EQ(engine::Engine::Current(), nullptr);
  engine::Engine fresh;
  EXPECT_EQ(engine::Engine::Current(), &fresh);
  EXPECT_FALSE(Beacon::instance);
  EXPECT_EQ(Beacon::level, 0) << "a launch starts every record at its defaults";
}

TEST(LiveRegistry, DestroyingOneEngineLeavesTheOtherCurrent) {
  engine::Engine kept;
  Beacon* beacon = Spawn(kept, "Kept");
  {
    engine::Engine passing;
    passing.Step();
    EXPECT_FALSE(Beacon::instance);
    kept.Step();
    EXPECT_EQ(Beacon::instance.get(), beacon);
  }
  EXPECT_EQ(engine::Engine::Current(), &kept);
  EXPECT_EQ(Beacon::instance.get(), beacon);
}

}  // namespace
