// ScriptWriter: writes the input the player gives (keys held and let go,
// taps at screen positions) as a play script, so a run can be played again
// by the script alone (`--write-script FILE`, then `--script FILE`). Each
// line is timed so the script delivers it before the frame in which it was
// given.
#pragma once

#include <cstdio>
#include <map>
#include <string>

#include "platform/ui/player_input.h"
#include "platform/ui/vector2.h"

namespace game::app {

class ScriptWriter {
 public:
  // Opens the file; error() says why when it cannot.
  ScriptWriter(engine::Engine& engine, const std::string& path);
  ~ScriptWriter();
  ScriptWriter(const ScriptWriter&) = delete;
  ScriptWriter& operator=(const ScriptWriter&) = delete;

  const std::string& error() const { return error_; }
  // Between frames (input given now reaches the next frame) or inside one.
  void SetInFrame(bool inFrame) { inFrame_ = inFrame; }

 private:
  void Write(const engine::InputEvent& event);
  double Due() const;

  engine::Engine& engine_;
  std::FILE* file_ = nullptr;
  std::string error_;
  int listener_ = 0;
  bool inFrame_ = false;
  std::map<int, engine::Vector2> downAt_;  // pointer -> where it went down
};

}  // namespace game::app
