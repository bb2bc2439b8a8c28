// Recorder: writes a recording of the running game (see recording.h) from
// the moment it is made: every input as it takes effect, a checkpoint every
// checkpointEvery frames and, on the wall clock, each frame's real time
// (it gives the engine its frame times, in whole milliseconds, so a replay
// can give the same ones). It is an engine system: its Draw ends each frame.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/replay/checkpoint.h"
#include "app/replay/recording.h"
#include "platform/engine/engine.h"

namespace game::app {

class Recorder final : public engine::System {
 public:
  // Starts recording now, with the start as given (store, screen and the
  // engine's clock are filled in here). Into file when given (the recorder
  // closes it), else into memory (text()).
  Recorder(engine::Engine& e, RecordingStart start, std::FILE* file = nullptr);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Writes the end line (the state now and how the run ended) and stops.
  void Finish(const std::string& outcome);
  bool finished() const { return finished_; }
  // The recording so far; an unfinished one ends without its end line.
  const std::string& text() const { return text_; }
  // Writes the recording up to the last whole frame, with an end line for
  // the state now, to path, and goes on recording; an error text or empty.
  std::string SaveSnapshot(const std::string& path, const std::string& outcome) const;
  uint64_t frames() const;
  std::size_t bytes() const { return text_.size(); }
  // Ends recording without an end line (the game goes on unrecorded). A
  // recorder the engine does not own is stopped before it goes.
  void Stop();

  void Draw(engine::Engine&) override;

 private:
  void Line(const std::string& line);
  void FlushFrameTimes();
  void WriteOut();
  double NextFrameTime();

  engine::Engine& engine_;
  std::FILE* file_;
  CheckpointTaker taker_;
  std::string text_;
  std::size_t written_ = 0;
  uint64_t checksum_;
  uint64_t startFrame_;
  uint64_t lastFrame_;  // the frame of the last line
  int every_;
  int untilCheckpoint_;  // frames
  int listener_ = 0;
  bool finished_ = false;
  bool wallClock_;
  std::string frameTimes_;  // one character per frame since the last frame-time line
  // The recording as it stood at the end of the last frame.
  struct FrameEnd {
    std::size_t textSize = 0;
    uint64_t checksum = 0;
    uint64_t lastFrame = 0;
    std::size_t frameTimes = 0;
    uint64_t frame = 0;
  } frameEnd_;
  std::chrono::steady_clock::time_point wallStart_;
  int64_t wallMs_ = 0;  // whole milliseconds of real time given so far
};

}  // namespace game::app
