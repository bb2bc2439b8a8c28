// Headless play scripts: one action per line at a simulated time in seconds.
//   12.5 click Canvas/PausePanel/Resume
//   20 focus lost
//   25 focus returned
//   30 touch
//   31 key down space   /  32 key up space
//   40 quit
// Blank lines and lines starting with '#' are ignored.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game::app {

struct ScriptAction {
  double at = 0;
  std::string verb;
  std::string argument;
  int line = 0;
};

class PlayScript {
 public:
  // Parses a script; returns an error text naming the line, or empty.
  std::string Parse(const std::string& text);
  // Runs the actions that are due by the engine's real time.
  void RunDue(engine::Engine& engine);
  bool finished() const { return next_ >= actions_.size(); }
  const std::vector<ScriptAction>& actions() const { return actions_; }

 private:
  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
  bool touchHeld_ = false;
};

}  // namespace game::app
