// Input state for the current frame, fed by the window (or by headless
// scripts and tests).
#pragma once

#include <set>
#include <string>

namespace engine {

struct Input {
  int touchCount = 0;
  bool mouseButtons[3] = {false, false, false};
  std::set<std::string> keysDown;  // key names as SDL spells them, lower case

  bool GetMouseButton(int button) const { return button >= 0 && button < 3 && mouseButtons[button]; }
  bool GetKey(const std::string& name) const { return keysDown.count(name) != 0; }
};

}  // namespace engine
