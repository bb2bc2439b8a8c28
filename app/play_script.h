// Headless play scripts: one action per line at a simulated time in seconds.
//   12.5 click Canvas/PausePanel/Resume
//   13 tapif HouseAdCanvas/CloseButton   taps it only if it is on screen
//   14 tap 1180.5 640                    a touch at a screen position (pixels from the top left)
//   20 focus lost
//   25 focus returned
//   30 touch
//   31 key down space   /  32 key up space
//   40 quit
//   50 await Canvas/ModePanel          holds the script until that object is shown
// Clicks are taps at the widget's place on screen (nothing happens when it is
// hidden or covered); while a full-screen ad or form covers the screen,
// clicks and awaits wait for it to close.
//   +2 click Canvas/ModePanel/CarTransport   2 s after the line before ran
//   55 consent agree                   the consent form's agree button
// A time starting with '+' counts from the moment the line before ran. A
// script with such times or with await runs its lines in file order (a plain
// time is then "not before"); otherwise lines run in time order.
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
  bool relative = false;  // `at` counts from the line before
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

  // Real seconds a click waits for its button to come out from under
  // something before it taps anyway (and misses, with a warning).
  static constexpr double kClickPatienceSeconds = 10;
  const std::vector<ScriptAction>& actions() const { return actions_; }

 private:
  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
  double lastRan_ = 0;  // real time at which the line before ran
  bool touchHeld_ = false;
};

}  // namespace game::app
