/*
 * Writes the session recorded so far to a file when asked, by F8 or through the engine's
 * ReplaySaver service. SaveReplay returns one message for success and failure alike; the key
 * listener logs it. Engine and recorder are held by reference and must outlive this object.
 */
#include "app/replay/session_replay.h"

#include <ctime>

#include "app/replay/replayer.h"
#include "platform/ui/player_input.h"

namespace game::app {

SessionReplay::SessionReplay(engine::Engine& e, Recorder& recorder, std::filesystem::path dataFolder)
    : engine_(e), recorder_(recorder), folder_(std::move(dataFolder) / "replays") {
  listener_ = engine::PlayerInput::Of(e).AddListener([this](const engine::InputEvent& event) {
    if (event.kind == engine::InputEvent::Kind::KeyDown && event.key == kSaveReplayKey) engine_.log().Log(SaveReplay());
  });
}

std::string SessionReplay::SaveReplay() {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) return "Cannot save the replay: " + ec.message();
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char name[64];
  std::strftime(name, sizeof name, "replay-%Y%m%d-%H%M%S", &utc);
  std::filesystem::path file = folder_ / (std::string(name) + ".replay");
  // The name is exact to the second, in UTC. A second save within the same second gets "-2", the
  // next "-3", so no earlier replay is overwritten.
  for (int n = 2; std::filesystem::exists(file, ec); ++n) file = folder_ / (std::string(name) + "-" + std::to_string(n) + ".replay");
  if (auto err = recorder_.SaveSnapshot(file.string(), DescribeRun(engine_)); !err.empty())
    return "Cannot save the replay: " + err;
  return "Replay saved as " + file.string();
}

void ProvideSessionReplay(engine::Engine& e, Recorder& recorder, const std::filesystem::path& dataFolder) {
  e.Provide<engine::ReplaySaver>(std::make_unique<SessionReplay>(e, recorder, dataFolder));
}

}  // namespace game::app
