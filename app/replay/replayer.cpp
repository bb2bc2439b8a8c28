/*
 * Feeds a recording back into a running game and checks that the game goes the same way. The input
 * system calls Feed at each input point, and Draw closes the frame by comparing the checkpoints
 * due; on the last frame End checks leftover inputs, final state and outcome. Two indexes walk the
 * inputs and checkpoints forward only, so both lists must be in frame order. Once a result is set,
 * Feed and Draw do nothing more.
 */
#include "app/replay/replayer.h"

#include <algorithm>

#include "app/campaign_family.h"
#include "core/progress/global_scripts.h"
#include "core/progress/saved_keys.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/player_input.h"

namespace game::app {

namespace {

const char* PointName(engine::InputPoint point) {
  switch (point) {
    case engine::InputPoint::FrameStart: return "the frame's start";
    case engine::InputPoint::AfterFixedSteps: return "after the physics steps";
    case engine::InputPoint::AfterRoutines: return "after the routines";
  }
  return "?";
}

// The input as its line gives it, after the frame and the point: 'd up'.
std::string InputName(const RecordedInput& input) {
  // Frame 0 takes a single digit, so frame and point fill the first four characters, which are cut
  // off; a longer frame number would shift them. The min keeps append from throwing on a shorter
  // line.
  const std::string line = InputLine(0, input);
  std::string out(1, '\'');
  out.append(line, std::min(line.size(), size_t{4}));
  out += '\'';
  return out;
}

}  // namespace

// End compares this text with the recorded one word for word, so a change of wording makes
// existing recordings diverge. Without a level controller it names the scene, and a missing store
// counts as 0 coins.
std::string DescribeRun(engine::Engine& e) {
  const CampaignFamily family{GlobalScripts::Parking};
  auto* store = e.Service<engine::KeyValueStore>();
  const std::string coins = ", coins " + std::to_string(store ? store->GetInt(keys::PlayerScore) : 0);
  if (!family.Controller()) {
    const engine::Scene* scene = e.activeScene();
    return "in scene " + (scene ? scene->name() : std::string("none")) + coins;
  }
  const char* state = family.Won() ? "won" : family.TimedOut() ? "timed out" : family.Failed() ? "failed" : "playing";
  return std::string(state) + " level " + std::to_string(family.CurrentLevel()) + coins;
}

Replayer::Replayer(engine::Engine& e, Recording recording, std::string truncated)
    : engine_(e), recording_(std::move(recording)), truncated_(std::move(truncated)), taker_(e) {
  engine::PlayerInput& input = engine::PlayerInput::Of(e);
  // Counts the events that reach the listeners, which is how Feed learns whether an input did
  // something.
  listener_ = input.AddListener([this](const engine::InputEvent&) { ++acted_; });
  input.SetFeeder([this](uint64_t frame, engine::InputPoint point) { Feed(frame, point); });
  if (!recording_.start.fixedClock) {
    e.SetFrameTimeSource([this] {
      // Frame times are listed frame by frame; a frame without one takes the fixed step.
      const uint64_t frame = engine_.time().frameCount + 1;
      const auto& times = recording_.frameTimes;
      const auto it = std::lower_bound(times.begin(), times.end(), frame,
                                       [](const RecordedFrameTime& t, uint64_t f) { return t.frame < f; });
      return it != times.end() && it->frame == frame ? it->seconds : recording_.start.frameStep;
    });
  }
}

// The engine owns the replayer and outlives nothing of it: its feeder,
// listener and clock go with the engine, so nothing is undone here.
Replayer::~Replayer() = default;

uint64_t Replayer::lastFrame() const {
  return recording_.end ? recording_.end->state.frame : recording_.lastFrame;
}

// Gives every input due at exactly this frame and point. The comparisons need the InputPoint
// values to stand in the order they occur in a frame. An input for frame 40 after the routines
// waits at frame 40's start; if it is still there at frame 41, its point never came and the replay
// diverges at 40.
void Replayer::Feed(uint64_t frame, engine::InputPoint point) {
  if (result_) return;
  engine::PlayerInput& input = engine::PlayerInput::Of(engine_);
  const auto& inputs = recording_.inputs;
  while (nextInput_ < inputs.size()) {
    const RecordedInput& next = inputs[nextInput_];
    if (next.frame > frame || (next.frame == frame && next.point > point)) return;
    if (next.frame < frame || next.point < point)
      return Diverge(next.frame, "the recorded input " + InputName(next) + " (" + PointName(next.point) +
                                     ") found no such point (the game was in the background)");
    // Must be cleared before Give, since the listener counts up while Give runs.
    acted_ = 0;
    input.Give(next.event);
    if (acted_ == 0)
      return Diverge(frame, "the recorded input " + InputName(next) + " (" + PointName(point) + ") changed nothing");
    ++nextInput_;
  }
}

void Replayer::Diverge(uint64_t frame, std::string text) {
  // The first difference stands; later ones are often only its consequences.
  if (!result_) result_ = ReplayResult{ReplayResult::Kind::Diverged, frame, std::move(text)};
}

void Replayer::Draw(engine::Engine&) {
  if (result_) return;
  const uint64_t frame = engine_.time().frameCount;
  const auto& checkpoints = recording_.checkpoints;
  while (nextCheckpoint_ < checkpoints.size() && checkpoints[nextCheckpoint_].frame <= frame) {
    const Checkpoint& want = checkpoints[nextCheckpoint_++];
    // An earlier frame still in the list means that frame ended without a Draw here.
    if (want.frame < frame) return Diverge(want.frame, "the checkpoint was not reached");
    if (auto diff = Difference(want, taker_.Take()); !diff.empty()) return Diverge(frame, diff);
  }
  if (frame >= lastFrame()) End();
}

// Leftover inputs are checked first, so even a truncated recording counts as Stopped only when all
// its inputs were given.
void Replayer::End() {
  const uint64_t frame = engine_.time().frameCount;
  if (nextInput_ < recording_.inputs.size())
    return Diverge(frame, "the recorded input " + InputName(recording_.inputs[nextInput_]) + " was never given");
  if (!recording_.end) {
    result_ = ReplayResult{ReplayResult::Kind::Stopped, frame, truncated_};
    return;
  }
  if (auto diff = Difference(recording_.end->state, taker_.Take()); !diff.empty()) return Diverge(frame, diff);
  const std::string outcome = DescribeRun(engine_);
  if (outcome != recording_.end->outcome)
    return Diverge(frame, "the run ends " + outcome + ", recorded " + recording_.end->outcome);
  result_ = ReplayResult{ReplayResult::Kind::Matched, frame, outcome};
}

}  // namespace game::app
