// When input takes effect: between frames at once, inside a frame at the
// next input point; and a feeder (a replay) as the only source.
#include <gtest/gtest.h>

#include "platform/ui/player_input.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::InputPoint;
using engine::KeySource;
using engine::PlayerInput;

// Presses "up" in its first physics step and looks at the key in each phase.
class Presser : public engine::Behaviour {
 public:
  std::vector<std::string> seen;
  void FixedUpdate() override {
    if (!pressed) PlayerInput::Of(engine()).KeyDown("up", KeySource::Program);
    pressed = true;
    seen.push_back(std::string("fixed ") + (Held() ? "held" : "up"));
  }
  void Update() override { seen.push_back(std::string("update ") + (Held() ? "held" : "up")); }
  void LateUpdate() override {
    if (!tapped) PlayerInput::Of(engine()).KeyDown("space", KeySource::Program);
    tapped = true;
  }
  bool Held() const { return engine().input().GetKey("up"); }
  bool pressed = false, tapped = false;
};

struct Delivered {
  std::string key;
  uint64_t frame;
  InputPoint point;
};

class PlayerInputTest : public testing_support::EngineTest {
 protected:
  PlayerInputTest() {
    engine.classDb().Register<Presser, engine::Behaviour>("Presser");
    engine.time().fixedDeltaTime = 1.0f / 60.0f;
    PlayerInput& in = PlayerInput::Of(engine);
    in.AddListener([this, &in](const engine::InputEvent& e) {
      delivered.push_back({e.key, in.deliveryFrame(), in.deliveryPoint()});
    });
  }
  std::vector<Delivered> delivered;
};

TEST_F(PlayerInputTest, InputInsideAFrameWaitsForTheNextPointAndBetweenFramesActsAtOnce) {
  auto* presser = engine.CreateGameObject("p")->AddComponent<Presser>();
  PlayerInput::Of(engine).KeyDown("a", KeySource::Device);  // between frames: held now, as frame 1's input
  EXPECT_TRUE(engine.input().GetKey("a"));
  engine.RunFrames(2);
  // Pressed in the physics step: not yet held there, held for Update of the same frame.
  ASSERT_GE(presser->seen.size(), 2u);
  EXPECT_EQ(presser->seen[0], "fixed up");
  EXPECT_EQ(presser->seen[1], "update held");
  ASSERT_EQ(delivered.size(), 3u);
  EXPECT_EQ(delivered[0].key, "a");
  EXPECT_EQ(delivered[0].frame, 1u);
  EXPECT_EQ(delivered[0].point, InputPoint::FrameStart);
  EXPECT_EQ(delivered[1].key, "up");
  EXPECT_EQ(delivered[1].frame, 1u);
  EXPECT_EQ(delivered[1].point, InputPoint::AfterFixedSteps);
  // Given in LateUpdate of frame 1: the start of frame 2.
  EXPECT_EQ(delivered[2].key, "space");
  EXPECT_EQ(delivered[2].frame, 2u);
  EXPECT_EQ(delivered[2].point, InputPoint::FrameStart);
}

TEST_F(PlayerInputTest, WhileAFeederIsSetOnlyItsInputActs) {
  PlayerInput& in = PlayerInput::Of(engine);
  std::vector<std::pair<uint64_t, InputPoint>> asked;
  in.SetFeeder([&](uint64_t frame, InputPoint point) {
    asked.emplace_back(frame, point);
    if (frame == 2 && point == InputPoint::AfterRoutines) {
      engine::InputEvent e;
      e.key = "fed";
      in.Give(e);
    }
  });
  in.KeyDown("live");  // dropped: the feeder is the only source
  engine.RunFrames(2);
  EXPECT_FALSE(engine.input().GetKey("live"));
  EXPECT_TRUE(engine.input().GetKey("fed"));
  EXPECT_EQ(in.droppedEvents(), 1);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].frame, 2u);
  EXPECT_EQ(delivered[0].point, InputPoint::AfterRoutines);
  // Three points a frame, in order.
  ASSERT_EQ(asked.size(), 6u);
  EXPECT_EQ(asked[3], std::make_pair(uint64_t{2}, InputPoint::FrameStart));
  EXPECT_EQ(asked[5], std::make_pair(uint64_t{2}, InputPoint::AfterRoutines));
  in.SetFeeder(nullptr);
  in.KeyDown("live");
  EXPECT_TRUE(engine.input().GetKey("live"));
}

}  // namespace
