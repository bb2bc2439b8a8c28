#include "app/play_script.h"

#include <algorithm>
#include <sstream>

#include "platform/engine/engine.h"

namespace game::app {

std::string PlayScript::Parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line);
    ScriptAction a;
    a.line = number;
    if (!(words >> a.at) || a.at < 0) return "script line " + std::to_string(number) + ": expected a time in seconds";
    if (!(words >> a.verb)) return "script line " + std::to_string(number) + ": expected an action";
    std::getline(words >> std::ws, a.argument);
    while (!a.argument.empty() && (a.argument.back() == '\r' || a.argument.back() == ' ')) a.argument.pop_back();
    static const char* verbs[] = {"click", "focus", "touch", "key", "quit", "log"};
    if (std::none_of(std::begin(verbs), std::end(verbs), [&](const char* v) { return a.verb == v; }))
      return "script line " + std::to_string(number) + ": unknown action '" + a.verb + "'";
    if (a.verb == "focus" && a.argument != "lost" && a.argument != "returned")
      return "script line " + std::to_string(number) + ": focus takes 'lost' or 'returned'";
    if (a.verb == "click" && a.argument.empty())
      return "script line " + std::to_string(number) + ": click needs a path";
    actions_.push_back(std::move(a));
  }
  std::stable_sort(actions_.begin(), actions_.end(), [](const auto& x, const auto& y) { return x.at < y.at; });
  return {};
}

void PlayScript::RunDue(engine::Engine& engine) {
  if (touchHeld_) {  // a scripted touch lasts one frame
    engine.input().touchCount = 0;
    engine.input().mouseButtons[0] = false;
    touchHeld_ = false;
  }
  const double now = engine.time().realtimeSinceStartup;
  while (next_ < actions_.size() && actions_[next_].at <= now + 1e-9) {
    const ScriptAction& a = actions_[next_++];
    if (a.verb == "click") {
      if (!engine.Click(a.argument)) engine.log().LogWarning("script: nothing to click at " + a.argument);
    } else if (a.verb == "focus") {
      engine.SetApplicationFocus(a.argument == "returned");
    } else if (a.verb == "touch") {
      engine.input().touchCount = 1;
      engine.input().mouseButtons[0] = true;
      touchHeld_ = true;
    } else if (a.verb == "key") {
      std::istringstream w(a.argument);
      std::string dir, key;
      w >> dir >> key;
      if (dir == "down")
        engine.input().keysDown.insert(key);
      else
        engine.input().keysDown.erase(key);
    } else if (a.verb == "quit") {
      engine.RequestQuit();
    } else if (a.verb == "log") {
      engine.log().Log(a.argument);
    }
  }
}

}  // namespace game::app
