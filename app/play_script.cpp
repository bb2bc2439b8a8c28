#include "app/play_script.h"

#include <algorithm>
#include <sstream>

#include "app/number_text.h"
#include "platform/engine/engine.h"
#include "platform/sdk/simulated_consent.h"
#include "platform/ui/player_input.h"

namespace game::app {

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// What each action takes after its name; returns an error text, or empty.
struct Verb {
  const char* name;
  std::string (*check)(const std::string& argument);
};

const Verb kVerbs[] = {
    {"click", [](const std::string& a) { return a.empty() ? std::string("click needs a path") : std::string(); }},
    {"tapif", [](const std::string& a) { return a.empty() ? std::string("tapif needs a path") : std::string(); }},
    {"tap",
     [](const std::string& a) {
       const auto w = Words(a);
       if (w.size() == 2 && ReadSeconds(w[0]) && ReadSeconds(w[1])) return std::string();
       return std::string("tap takes a screen position: x and y in pixels");
     }},
    {"focus",
     [](const std::string& a) {
       return a == "lost" || a == "returned" ? std::string() : std::string("focus takes 'lost' or 'returned'");
     }},
    {"touch", [](const std::string& a) { return a.empty() ? std::string() : std::string("touch takes nothing more"); }},
    {"key",
     [](const std::string& a) {
       const auto w = Words(a);
       if (w.size() == 2 && (w[0] == "down" || w[0] == "up")) return std::string();
       return std::string("key takes 'down' or 'up' and one key name");
     }},
    {"quit", [](const std::string& a) { return a.empty() ? std::string() : std::string("quit takes nothing more"); }},
    {"log", [](const std::string&) { return std::string(); }},
    {"await", [](const std::string& a) { return a.empty() ? std::string("await needs a path") : std::string(); }},
    {"consent",
     [](const std::string& a) { return a == "agree" ? std::string() : std::string("consent takes 'agree'"); }},
};

bool Shown(const engine::Engine& engine, const std::string& path) {
  const engine::GameObject* o = engine.Find(path);
  return o && o->activeInHierarchy();
}

}  // namespace

std::string PlayScript::Parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::string where = "script line " + std::to_string(number) + ": ";
    std::istringstream words(line);
    ScriptAction a;
    a.line = number;
    std::string time;
    words >> time;
    a.relative = !time.empty() && time[0] == '+';
    const auto at = ReadSeconds(a.relative ? std::string_view(time).substr(1) : std::string_view(time));
    if (!at) return where + "expected a time in seconds, got '" + time + "'";
    a.at = *at;
    if (!(words >> a.verb)) return where + "expected an action";
    std::getline(words >> std::ws, a.argument);
    while (!a.argument.empty() && (a.argument.back() == '\r' || a.argument.back() == ' ' || a.argument.back() == '\t'))
      a.argument.pop_back();
    const auto verb =
        std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](const Verb& v) { return a.verb == v.name; });
    if (verb == std::end(kVerbs)) return where + "unknown action '" + a.verb + "'";
    if (auto err = verb->check(a.argument); !err.empty()) return where + err;
    actions_.push_back(std::move(a));
  }
  const bool inFileOrder =
      std::any_of(actions_.begin(), actions_.end(), [](const auto& a) { return a.relative || a.verb == "await"; });
  if (!inFileOrder)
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
  while (next_ < actions_.size()) {
    const ScriptAction& a = actions_[next_];
    const double due = a.relative ? lastRan_ + a.at : a.at;
    if (due > now + 1e-9) break;
    // A full-screen ad over the game holds taps and waits, as a player waits
    // for it to close.
    const bool covered = engine::PlayerInput::Of(engine).screenCovered();
    if ((a.verb == "await" || a.verb == "click" || a.verb == "tapif" || a.verb == "tap") && covered) break;
    if (a.verb == "await" && !Shown(engine, a.argument)) break;
    if (a.verb == "click") {
      // A player waits a moment for something passing over the button (a
      // black cover, a prompt) to go, then taps.
      const engine::GameObject* o = engine.Find(a.argument);
      if (o && !engine::PlayerInput::Of(engine).TouchPoint(*o) && now < due + kClickPatienceSeconds) break;
    }
    ++next_;
    lastRan_ = now;
    engine::PlayerInput& input = engine::PlayerInput::Of(engine);
    if (a.verb == "click") {
      // A tap where the widget is on screen, as a finger gives it.
      engine::GameObject* o = engine.Find(a.argument);
      if (!o)
        engine.log().LogWarning("script: nothing to click at " + a.argument);
      else if (!input.Tap(*o))
        engine.log().LogWarning("script: cannot tap " + a.argument + ": " + input.WhyNotTouchable(*o));
    } else if (a.verb == "tap") {
      // A finger down and up at a screen position: whatever is drawn there gets it.
      const auto w = Words(a.argument);
      const float x = static_cast<float>(*ReadSeconds(w[0])), y = static_cast<float>(*ReadSeconds(w[1]));
      input.PointerDown(engine::PlayerInput::kScriptedPointer, x, y);
      input.PointerUp(engine::PlayerInput::kScriptedPointer, x, y);
    } else if (a.verb == "tapif") {
      // Taps the widget only when it is on screen (a prompt that may come up).
      if (engine::GameObject* o = engine.Find(a.argument); o && input.TouchPoint(*o)) input.Tap(*o);
    } else if (a.verb == "focus") {
      input.SetFocus(a.argument == "returned");
    } else if (a.verb == "touch") {
      engine.input().touchCount = 1;
      engine.input().mouseButtons[0] = true;
      touchHeld_ = true;
    } else if (a.verb == "key") {
      std::istringstream w(a.argument);
      std::string dir, key;
      w >> dir >> key;
      if (dir == "down")
        input.KeyDown(key, engine::PlayerInput::KeySource::Program);
      else
        input.KeyUp(key, engine::PlayerInput::KeySource::Program);
    } else if (a.verb == "quit") {
      engine.RequestQuit();
    } else if (a.verb == "log") {
      engine.log().Log(a.argument);
    } else if (a.verb == "consent") {
      if (auto* consent = dynamic_cast<engine::SimulatedConsent*>(engine.Service<engine::Consent>()))
        consent->Obtain();
      else
        engine.log().LogWarning("script: no consent form to agree to");
    }
  }
}

}  // namespace game::app
