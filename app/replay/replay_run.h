// The run modes of recordings: --record FILE beside an ordinary run,
// --replay FILE, and --campaign MODE --record-dir DIR (one recording per
// level, each level played in a game of its own so that its recording
// starts at a launch). See docs/replays.md.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/replay/recorder.h"

namespace game::app {

// How a run of this command line starts, for its recording's start line
// (the store, screen and clock are filled in by the recorder).
RecordingStart RecordingStartFor(const CommandLine& args, engine::Engine& e);

// Starts recording the game that is about to load its scene, to
// args.record or (without it) into memory; null when the file cannot be
// written (*error says why).
Recorder* StartRecording(engine::Engine& e, const CommandLine& args, std::string* error);

// Plays args.replay: 0 when every checkpoint and the end matched, 3 at the
// first difference (printed with its frame), 2 when the file cannot be
// played (one line) or stops early (played up to there).
int RunReplay(const CommandLine& args);

// --campaign MODE --record-dir DIR: 0 only when every level was won and
// played fair. The command line's own game (prepared, not started) is not played.
int RecordCampaign(const CommandLine& args, engine::Engine& unplayed);

}  // namespace game::app
