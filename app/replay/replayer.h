// Replayer: plays a recording into a game started the way the recording
// started (see replay_run.h): it is the only source of input while it
// plays, gives each recorded input at its frame and input point, the
// recorded frame times on a wall-clock recording, and compares every
// checkpoint and the end state as they pass. An engine system (the engine
// owns it for its whole life): its Draw ends each frame.
#pragma once

#include <optional>
#include <string>

#include "app/replay/checkpoint.h"
#include "app/replay/recording.h"
#include "platform/engine/engine.h"

namespace game::app {

// How the game stands: "won level 3, coins 600", "playing level 3, coins
// 450", "in scene MainMenu, coins 0". The recorder writes it in the end line.
std::string DescribeRun(engine::Engine& e);

struct ReplayResult {
  enum class Kind { Matched, Diverged, Stopped };  // Stopped: a truncated recording played to its end
  Kind kind = Kind::Matched;
  uint64_t frame = 0;
  std::string text;  // what differed, or how it ended
};

class Replayer final : public engine::System {
 public:
  // Takes over the game's input now; the store must hold the recorded start.
  Replayer(engine::Engine& e, Recording recording, std::string truncated = {});
  ~Replayer() override;
  Replayer(const Replayer&) = delete;
  Replayer& operator=(const Replayer&) = delete;

  // Set once the replay has ended: matched, diverged or stopped early.
  const std::optional<ReplayResult>& result() const { return result_; }
  // The frame the replay ends on.
  uint64_t lastFrame() const;

  void Draw(engine::Engine&) override;

 private:
  void Feed(uint64_t frame, engine::InputPoint point);
  void Diverge(uint64_t frame, std::string text);
  void End();

  engine::Engine& engine_;
  Recording recording_;
  std::string truncated_;
  CheckpointTaker taker_;
  size_t nextInput_ = 0;
  size_t nextCheckpoint_ = 0;
  int listener_ = 0;
  int acted_ = 0;  // inputs that took effect during the current Give
  std::optional<ReplayResult> result_;
};

}  // namespace game::app
