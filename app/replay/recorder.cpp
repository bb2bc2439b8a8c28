#include "app/replay/recorder.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/player_input.h"

namespace game::app {

namespace {

constexpr int kLongestFrameMs = 250;  // the engine's own cap on a frame's real time

}  // namespace

Recorder::Recorder(engine::Engine& e, RecordingStart start, std::FILE* file)
    : engine_(e),
      file_(file),
      taker_(e),
      checksum_(TextChecksum({})),
      startFrame_(e.time().frameCount),
      lastFrame_(e.time().frameCount),
      every_(std::max(1, start.checkpointEvery)),
      wallClock_(!e.options().simulatedClock) {
  engine::PlayerInput& input = engine::PlayerInput::Of(e);
  start.store = StoreEntries(e);
  start.screenWidth = input.screen().width;
  start.screenHeight = input.screen().height;
  start.fixedClock = !wallClock_;
  start.frameStep = e.options().frameStep;
  Line(StartLine(start));
  listener_ = input.AddListener([this](const engine::InputEvent& event) {
    if (finished_) return;
    const engine::PlayerInput& in = engine::PlayerInput::Of(engine_);
    RecordedInput r{in.deliveryFrame(), in.deliveryPoint(), event};
    const uint64_t frame = std::max(r.frame, lastFrame_);
    Line(InputLine(frame - lastFrame_, r));
    lastFrame_ = frame;
  });
  if (wallClock_) {
    wallStart_ = std::chrono::steady_clock::now();
    e.SetFrameTimeSource([this] { return NextFrameTime(); });
  }
}

Recorder::~Recorder() {
  // The engine may be half gone: only the file is finished here.
  WriteOut();
  if (file_) std::fclose(file_);
}

void Recorder::Stop() {
  if (listener_) engine::PlayerInput::Of(engine_).RemoveListener(listener_);
  listener_ = 0;
  if (wallClock_ && !finished_) engine_.SetFrameTimeSource(nullptr);
  finished_ = true;
  WriteOut();
}

uint64_t Recorder::frames() const { return engine_.time().frameCount - startFrame_; }

double Recorder::NextFrameTime() {
  using namespace std::chrono;
  const int64_t total = duration_cast<milliseconds>(steady_clock::now() - wallStart_).count();
  const int ms = static_cast<int>(std::clamp<int64_t>(total - wallMs_, 0, kLongestFrameMs));
  wallMs_ = std::max(wallMs_ + ms, total - kLongestFrameMs);  // a long stall is not made up later
  frameTimes_ += EncodeFrameTimes({ms});
  return ms / 1000.0;
}

void Recorder::Line(const std::string& line) {
  text_ += line;
  text_ += '\n';
  checksum_ = TextChecksum(line, checksum_);
  checksum_ = TextChecksum("\n", checksum_);
}

void Recorder::FlushFrameTimes() {
  if (frameTimes_.empty()) return;
  const uint64_t frame = engine_.time().frameCount;
  Line(std::to_string(frame - lastFrame_) + " t " + frameTimes_);
  lastFrame_ = frame;
  frameTimes_.clear();
}

void Recorder::WriteOut() {
  if (!file_ || text_.empty()) return;
  std::fwrite(text_.data(), 1, text_.size(), file_);
  std::fflush(file_);
  written_ += text_.size();
  text_.clear();
}

void Recorder::Draw(engine::Engine&) {
  if (finished_) return;
  const uint64_t frame = engine_.time().frameCount;
  if ((frame - startFrame_) % static_cast<uint64_t>(every_) != 0) return;
  FlushFrameTimes();
  Line(CheckpointLine(frame - lastFrame_, taker_.Take()));
  lastFrame_ = frame;
  WriteOut();
}

void Recorder::Finish(const std::string& outcome) {
  if (finished_) return;
  FlushFrameTimes();
  const uint64_t frame = engine_.time().frameCount;
  RecordingEnd end{taker_.Take(), outcome};
  const uint64_t sum = checksum_;
  Line(EndLine(frame - lastFrame_, end, sum));
  lastFrame_ = frame;
  Stop();
}

}  // namespace game::app
