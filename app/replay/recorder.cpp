/*
 * Builds the recording as text in memory and appends the new part to the file, if there is one.
 * Inputs arrive through a listener and frame times through the engine asking for them; Draw closes
 * the frame and notes where it ended for SaveSnapshot. A line starts with the frames passed since
 * the line before, so whatever adds one must also move lastFrame_.
 */
#include "app/replay/recorder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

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
      untilCheckpoint_(every_),
      wallClock_(!e.options().simulatedClock) {
  engine::PlayerInput& input = engine::PlayerInput::Of(e);
  start.store = StoreEntries(e);
  start.screenWidth = input.screen().width;
  start.screenHeight = input.screen().height;
  start.fixedClock = !wallClock_;
  start.frameStep = e.options().frameStep;
  Line(StartLine(start));
  listener_ = input.AddListener([this, &input](const engine::InputEvent& event) {
    if (finished_) return;
    RecordedInput r{input.deliveryFrame(), input.deliveryPoint(), event};
    // An event stamped with a frame before the last line's counts as that line's frame: the
    // difference is unsigned, so 119 - 120 would wrap to a huge number.
    const uint64_t frame = std::max(r.frame, lastFrame_);
    Line(InputLine(frame - lastFrame_, r));
    lastFrame_ = frame;
  });
  frameEnd_ = {text_.size(), checksum_, lastFrame_, 0, startFrame_};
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
  // Only the first call clears the time source; a later one leaves alone whatever source the
  // engine has by then.
  if (wallClock_ && !finished_) engine_.SetFrameTimeSource(nullptr);
  finished_ = true;
  WriteOut();
}

uint64_t Recorder::frames() const { return engine_.time().frameCount - startFrame_; }

// Takes differences of the running total in whole milliseconds, so fractions are not lost: frames
// of 16.6 ms end at 16, 33 and 49 and give 16, 17 and 16.
double Recorder::NextFrameTime() {
  using namespace std::chrono;
  const int64_t total = duration_cast<milliseconds>(steady_clock::now() - wallStart_).count();
  const int ms = static_cast<int>(std::clamp<int64_t>(total - wallMs_, 0, kLongestFrameMs));
  wallMs_ = total;  // a longer stall is not made up later, as on the engine's own clock
  frameTimes_ += EncodeFrameTimes({ms});
  return ms / 1000.0;
}

void Recorder::Line(const std::string& line) {
  text_ += line;
  text_ += '\n';
  // The newline is hashed too, so the running checksum equals one taken over all of text_ at once,
  // as ReadRecording does.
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
  if (!file_ || written_ == text_.size()) return;
  // Appends only the tail past written_, so earlier text must never change once it is written.
  std::fwrite(text_.data() + written_, 1, text_.size() - written_, file_);
  std::fflush(file_);
  written_ = text_.size();
}

void Recorder::Draw(engine::Engine&) {
  if (finished_) return;
  const uint64_t frame = engine_.time().frameCount;
  if (--untilCheckpoint_ <= 0) {
    untilCheckpoint_ = every_;
    FlushFrameTimes();
    Line(CheckpointLine(frame - lastFrame_, taker_.Take()));
    lastFrame_ = frame;
    WriteOut();
  }
  // Noted after the checkpoint, so a snapshot holds it but not the inputs or frame time of a frame
  // begun since.
  frameEnd_ = {text_.size(), checksum_, lastFrame_, frameTimes_.size(), frame};
}

std::string Recorder::SaveSnapshot(const std::string& path, const std::string& outcome) const {
  if (finished_) return "the recording has ended";
  std::string text = text_.substr(0, frameEnd_.textSize);
  uint64_t sum = frameEnd_.checksum;
  uint64_t last = frameEnd_.lastFrame;
  const uint64_t frame = frameEnd_.frame;  // saved between frames: the state now is this frame's end
  const auto add = [&](const std::string& line) {
    text += line;
    text += '\n';
    sum = TextChecksum("\n", TextChecksum(line, sum));
  };
  if (frameEnd_.frameTimes > 0) {
    add(std::to_string(frame - last) + " t " + frameTimes_.substr(0, frameEnd_.frameTimes));
    last = frame;
  }
  CheckpointTaker taker = taker_;  // the recording's own checkpoints go on from where they were
  const uint64_t checksum = sum;
  add(EndLine(frame - last, RecordingEnd{taker.Take(), outcome}, checksum));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return std::string("cannot write ") + path + ": " + std::strerror(errno);
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose comes first so the file is closed even after a short write; its own failure counts too,
  // as buffered bytes may fail only then.
  return std::fclose(f) == 0 && ok ? std::string() : "cannot write " + path;
}

void Recorder::Finish(const std::string& outcome) {
  if (finished_) return;
  // Must come before the end line: its checksum covers the frame times, and the reader accepts no
  // line after it.
  FlushFrameTimes();
  const uint64_t frame = engine_.time().frameCount;
  RecordingEnd end{taker_.Take(), outcome};
  const uint64_t sum = checksum_;
  Line(EndLine(frame - lastFrame_, end, sum));
  lastFrame_ = frame;
  Stop();
}

}  // namespace game::app
