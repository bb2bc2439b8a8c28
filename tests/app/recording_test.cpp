// The recording's text: every line reads back as written, and a file that
// cannot be played says why on one line, naming the line.
#include <gtest/gtest.h>

#include "app/replay/recording.h"

namespace {

using namespace game::app;
using Kind = engine::InputEvent::Kind;

RecordingStart Start() {
  RecordingStart s;
  s.game = "1.0.0";
  s.build = "abc123";
  // The largest 64-bit value: a reader that passed it through a double would round it to 2^64 and
  // lose the seed.
  s.seed = 18446744073709551615ull;
  s.settings = {"sdk.mediation.fillRate=0"};
  s.scene = "2";
  s.mode = "CarT_Mode_";
  s.level = 3;
  s.screenWidth = 1280, s.screenHeight = 720;
  // One entry carries a number and the other text, so both forms of a stored value are read back.
  s.store = {{"PlayerScore", true, 450, ""}, {"Mode", false, 0, "CarT_Mode_"}};
  return s;
}

engine::InputEvent Event(Kind kind) {
  engine::InputEvent e;
  e.kind = kind;
  return e;
}

// A recording of one of each input, a checkpoint and the end, as the recorder writes it.
std::string Text(std::vector<RecordedInput>& inputs, Checkpoint& checkpoint) {
  // The inputs and the checkpoint are handed back through the references, so that tests can
  // compare what was read with what was written.
  engine::InputEvent key = Event(Kind::KeyDown);
  key.key = "left shift";
  key.source = engine::KeySource::Program;
  engine::InputEvent up = Event(Kind::KeyUp);
  up.key = "w";
  engine::InputEvent down = Event(Kind::PointerDown);
  // 640.5 and 155.25 are exact in binary. The text "640.5" is also what the changed coordinate
  // case searches for, so changing it here breaks that case.
  down.pointer = 1048576, down.x = 640.5f, down.y = 155.25f;
  engine::InputEvent move = down;
  // 0.1 has no exact binary form, so this move shows whether enough digits are written to restore
  // the same float.
  move.kind = Kind::PointerMove, move.x = 0.1f;
  engine::InputEvent release = down;
  release.kind = Kind::PointerUp;
  engine::InputEvent focus = Event(Kind::Focus);
  focus.focused = false;
  engine::InputEvent screen = Event(Kind::Screen);
  screen.x = 2400, screen.y = 1080;
  engine::InputEvent pad = Event(Kind::Gamepad);
  pad.gamepad.connected = true, pad.gamepad.leftX = -0.333333f, pad.gamepad.rightTrigger = 1;
  pad.gamepad.buttons = {"a", "dpleft"};
  inputs = {{1, engine::InputPoint::AfterFixedSteps, key},    {1, engine::InputPoint::AfterRoutines, up},
            {5, engine::InputPoint::FrameStart, down},        {5, engine::InputPoint::FrameStart, move},
            {5, engine::InputPoint::FrameStart, release},     {7, engine::InputPoint::FrameStart, Event(Kind::Cancel)},
            {9, engine::InputPoint::FrameStart, focus},       {9, engine::InputPoint::FrameStart, screen},
            {12, engine::InputPoint::AfterFixedSteps, pad}};
  // Same frame as the last input, which is why the checkpoint line below is written with a
  // distance of 0.
  checkpoint.frame = 12;
  checkpoint.gameTime = 0.2;
  checkpoint.levelClock = 88.25;
  checkpoint.vehicle = true;
  checkpoint.position[1] = 0.751574516f;
  checkpoint.rotation[0] = -0.000178895774f;
  checkpoint.speed = 5.3181519f;
  checkpoint.panels = {"Panels/PausePanel"};
  checkpoint.storeHash = 0x90bc9bb9fecb5c3dull;
  checkpoint.storeChanges = {{"Mode", false, 0, "CarT_Mode_"}};
  std::string text = StartLine(Start()) + "\n";
  uint64_t last = 0;
  for (const RecordedInput& in : inputs) {
    // Each line stores its distance from the line before, not its own frame: frames 1, 1, 5, 5, 5,
    // 7 give 1, 0, 4, 0, 0, 2. The inputs must therefore stay in frame order, or the unsigned
    // subtraction wraps round.
    text += InputLine(in.frame - last, in) + "\n";
    last = in.frame;
  }
  // The four times belong to the frames up to and including the current one, 12, so they read back
  // as frames 9 to 12.
  text += FrameTimeLine(0, {16, 17, 0, 250}) + "\n";
  text += CheckpointLine(0, checkpoint) + "\n";
  Checkpoint end = checkpoint;
  end.frame = 20;
  // 8 is the distance from frame 12 to frame 20. The checksum covers all the text before this
  // line, newlines included, so nothing may be added to the text between computing it and writing
  // the end line.
  text += EndLine(8, {end, "won level 3, coins 600"}, TextChecksum(text)) + "\n";
  return text;
}

TEST(Recording, EveryLineReadsBackAsWritten) {
  std::vector<RecordedInput> inputs;
  Checkpoint checkpoint;
  // The version and build passed here must equal those in Start(), as a recording from another one
  // is refused.
  const ReadResult read = ReadRecording(Text(inputs, checkpoint), "1.0.0", "abc123");
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(read.truncated, "");
  const Recording& r = read.recording;
  EXPECT_EQ(r.start.seed, 18446744073709551615ull);
  EXPECT_EQ(r.start.store, Start().store);
  EXPECT_EQ(r.start.level, 3);
  ASSERT_EQ(r.inputs.size(), inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i) {
    SCOPED_TRACE(InputLine(0, inputs[i]));
    const auto& got = r.inputs[i];
    const auto& want = inputs[i];
    EXPECT_EQ(got.frame, want.frame);
    EXPECT_EQ(got.point, want.point);
    EXPECT_EQ(got.event.kind, want.event.kind);
    EXPECT_EQ(got.event.key, want.event.key);
    EXPECT_EQ(got.event.source, want.event.source);
    EXPECT_EQ(got.event.pointer, want.event.pointer);
    EXPECT_EQ(got.event.x, want.event.x);  // exact: a replay must give the same floats
    EXPECT_EQ(got.event.y, want.event.y);
    EXPECT_EQ(got.event.focused, want.event.focused);
    EXPECT_EQ(got.event.gamepad.leftX, want.event.gamepad.leftX);
    EXPECT_EQ(got.event.gamepad.buttons, want.event.gamepad.buttons);
  }
  ASSERT_EQ(r.frameTimes.size(), 4u);
  EXPECT_EQ(r.frameTimes[0].frame, 9u);
  // 250 ms comes back in seconds; 0.25 is exact in binary, so a plain comparison holds.
  EXPECT_EQ(r.frameTimes[3].seconds, 0.25);
  ASSERT_EQ(r.checkpoints.size(), 1u);
  EXPECT_EQ(r.checkpoints[0].position[1], checkpoint.position[1]);
  EXPECT_EQ(r.checkpoints[0].rotation[0], checkpoint.rotation[0]);
  EXPECT_EQ(r.checkpoints[0].levelClock, checkpoint.levelClock);
  EXPECT_EQ(r.checkpoints[0].storeHash, checkpoint.storeHash);
  EXPECT_EQ(r.checkpoints[0].storeChanges, checkpoint.storeChanges);
  ASSERT_TRUE(r.end);
  EXPECT_EQ(r.end->state.frame, 20u);
  EXPECT_EQ(r.end->outcome, "won level 3, coins 600");
}

TEST(Recording, AFileThatCannotBePlayedSaysWhyOnOneLine) {
  std::vector<RecordedInput> inputs;
  Checkpoint checkpoint;
  const std::string good = Text(inputs, checkpoint);
  // Changes the first match only. If the text is not found the test fails, so a change of the
  // written format cannot leave a case quietly running on the good file.
  const auto replace = [&](std::string_view from, std::string_view to) {
    std::string t = good;
    const size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? t : t.replace(at, from.size(), to);
  };
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"another version", replace("\"game\":\"1.0.0\"", "\"game\":\"0.9.0\""), "line 1: recorded by version 0.9.0"},
      {"another build", replace("abc123", "abc124"), "line 1: recorded by build abc124, this is build abc123"},
      {"a newer format", replace("\"version\":1", "\"version\":2"), "line 1: recording format 2"},
      {"not a recording", "{\"objects\": []}\n", "line 1: not a recording of this game"},
      {"not JSON", "PK\x03\x04 zip\n", "line 1: damaged"},
      {"empty", "", "empty: not a recording"},
      {"a changed coordinate", replace("640.5", "641.5"), "the checksum does not match"},
      {"an unknown input", replace("0 c\n", "0 z\n"), "line 7: unknown input 'z'"},
      {"a bad point", replace("2 0 c\n", "2 7 c\n"), "line 7: an input point is 0, 1 or 2"},
      {"no frame", replace("2 0 c\n", "x 0 c\n"), "line 7: a line starts with its frame"},
      {"text after the end", good + "1 0 c\n", "text after the end line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult read = ReadRecording(c.text, "1.0.0", "abc123");
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    EXPECT_EQ(read.error.find('\n'), std::string::npos);
  }
}

TEST(Recording, ATruncatedFilePlaysUpToWhereItStops) {
  std::vector<RecordedInput> inputs;
  Checkpoint checkpoint;
  const std::string good = Text(inputs, checkpoint);
  // Cut in the middle of the pad line: the lines before it are whole.
  const std::string cut = good.substr(0, good.find("g 1 "));
  const ReadResult read = ReadRecording(cut, "1.0.0", "abc123");
  EXPECT_EQ(read.error, "");
  // The half line is dropped without an error, so the last whole line is the screen input at frame
  // 9.
  EXPECT_EQ(read.truncated, "the recording stops at frame 9 without its end line");
  // Just the pad input is lost.
  EXPECT_EQ(read.recording.inputs.size(), inputs.size() - 1);
  EXPECT_FALSE(read.recording.end);
}

TEST(Recording, FrameTimesTakeOneCharacterEachAndLongOnesMore) {
  const std::vector<int> ms = {0, 16, 17, 92, 93, 250};
  const std::string text = EncodeFrameTimes(ms);
  // A time up to 92 ms is one character, '!' plus the milliseconds: 0 is '!', 16 is '1' and 92 is
  // '}'. The next character, '~', marks a longer number ending in ';', so 93 is the first to need
  // that form.
  EXPECT_EQ(text, "!12}~93;~250;");
  std::vector<int> back;
  ASSERT_TRUE(DecodeFrameTimes(text, back));
  EXPECT_EQ(back, ms);
  // In turn: a character below '!', a mark without digits, a number without its ';', a letter
  // among the digits, and a number of six digits.
  for (const char* bad : {" ", "~;", "~12", "~1x;", "~123456;"}) {
    std::vector<int> out;
    EXPECT_FALSE(DecodeFrameTimes(bad, out)) << bad;
  }
}

}  // namespace
