// A recording of a play session: how it started, every input it received
// with its frame and input point, and state checkpoints to compare against.
// Plain data, and the text form of docs/replays.md (one line each: a JSON
// start line, then input and checkpoint lines, then an end line).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input.h"
#include "platform/ui/player_input.h"

namespace game::app {

inline constexpr int kRecordingFormatVersion = 1;
inline constexpr std::string_view kRecordingFormat = "haulstead-replay";

// One saved value: an int or a string.
struct StoreEntry {
  std::string key;
  bool isInt = true;
  int32_t number = 0;
  std::string text;
  bool operator==(const StoreEntry&) const = default;
};

struct RecordingStart {
  std::string game;   // the game's version
  std::string build;  // the executable's build id
  uint64_t seed = 1;
  bool headless = true;    // no window: the SDKs close their own ads
  bool fixedClock = true;  // every frame is frameStep of real time (else the frames carry theirs)
  double frameStep = 1.0 / 60.0;
  std::vector<std::string> settings;  // "key=value" overrides, in order
  std::string scene = "0";            // the scene the run started in
  std::string mode;                   // the mode set at the start ("" none)
  int level = -1;                     // the family's level set at the start (-1 none)
  float screenWidth = 0, screenHeight = 0;
  int checkpointEvery = 300;  // frames between checkpoints
  std::vector<StoreEntry> store;  // the saved store at the start, by key
};

// The state compared at a checkpoint.
struct Checkpoint {
  uint64_t frame = 0;
  double gameTime = 0;                // Time.time
  std::optional<double> levelClock;   // seconds left on the level countdown, when one runs
  bool vehicle = false;               // a player vehicle exists
  float position[3] = {0, 0, 0};      // its world position, m
  float rotation[4] = {0, 0, 0, 1};   // its world rotation
  float speed = 0;                    // m/s
  std::vector<std::string> panels;    // active panels by path, in scene order
  uint64_t storeHash = 0;             // of every saved entry
  std::vector<StoreEntry> storeChanges;  // entries written since the previous checkpoint
};

struct RecordedInput {
  uint64_t frame = 0;
  engine::InputPoint point = engine::InputPoint::FrameStart;
  engine::InputEvent event;
};

// A frame's real time, for recordings made on the wall clock.
struct RecordedFrameTime {
  uint64_t frame = 0;
  double seconds = 0;
};

struct RecordingEnd {
  Checkpoint state;
  std::string outcome;  // how the run ended, e.g. "won level 3, coins 600"
};

// The text of each line (no newline).
std::string StartLine(const RecordingStart& start);
std::string InputLine(uint64_t frameDelta, const RecordedInput& input);
// The times of the frames up to this line's, in whole milliseconds.
std::string FrameTimeLine(uint64_t frameDelta, const std::vector<int>& milliseconds);

// Frame times in whole milliseconds as one character each (docs/replays.md).
std::string EncodeFrameTimes(const std::vector<int>& milliseconds);
// Back again; false when the text is not such an encoding.
bool DecodeFrameTimes(std::string_view text, std::vector<int>& milliseconds);
std::string CheckpointLine(uint64_t frameDelta, const Checkpoint& checkpoint);
std::string EndLine(uint64_t frameDelta, const RecordingEnd& end, uint64_t checksum);

// A whole recording read back.
struct Recording {
  RecordingStart start;
  std::vector<RecordedInput> inputs;  // in delivery order
  std::vector<RecordedFrameTime> frameTimes;
  std::vector<Checkpoint> checkpoints;
  std::optional<RecordingEnd> end;  // missing: the file stops early
  uint64_t lastFrame = 0;           // the frame of the last whole line
};

struct ReadResult {
  Recording recording;
  std::string error;      // the file cannot be played: why (one line)
  std::string truncated;  // it plays, but stops early: where and why
};

// Reads a recording's text; build is this executable's build id.
ReadResult ReadRecording(std::string_view text, std::string_view game, std::string_view build);

// The checksum the end line carries: of every byte before it.
uint64_t TextChecksum(std::string_view text, uint64_t seed = 1469598103934665603ull);

}  // namespace game::app
