// Save replay in the window: the session is always recorded in memory from
// launch (a replay starts from a launch, the one state the game can build
// again), and the pause panel's Save replay button or F8 writes it into
// <data folder>/replays/ for a bug report. Nothing goes to disk unless asked.
#pragma once

#include <filesystem>
#include <string>

#include "app/replay/recorder.h"
#include "platform/ui/replay_button.h"

namespace game::app {

inline constexpr const char* kSaveReplayKey = "f8";

class SessionReplay final : public engine::ReplaySaver {
 public:
  SessionReplay(engine::Engine& e, Recorder& recorder, std::filesystem::path dataFolder);
  SessionReplay(const SessionReplay&) = delete;
  SessionReplay& operator=(const SessionReplay&) = delete;

  std::string SaveReplay() override;

 private:
  engine::Engine& engine_;
  Recorder& recorder_;
  std::filesystem::path folder_;
  int listener_ = 0;
};

// Provides the engine's ReplaySaver for this recorder (owned by the engine).
void ProvideSessionReplay(engine::Engine& e, Recorder& recorder, const std::filesystem::path& dataFolder);

}  // namespace game::app
