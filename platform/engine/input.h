// Input state for the current frame, fed by the window (or by headless
// scripts and tests).
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace engine {

// Where in a frame input takes effect (the frame order in engine.h).
enum class InputPoint : uint8_t { FrameStart = 0, AfterFixedSteps = 1, AfterRoutines = 2 };

// A game controller, read once a frame. Sticks are -1..1 (x right, y up) and
// triggers 0..1, both zero inside their dead zone; with several controllers
// each value is the strongest of them and the buttons are those any holds.
struct Gamepad {
  bool connected = false;
  float leftX = 0, leftY = 0;
  float leftTrigger = 0, rightTrigger = 0;
  std::set<std::string> buttons;  // held buttons as SDL names them: "a", "b", "x", "y", "dpleft", "start", ...

  bool GetButton(const std::string& name) const { return buttons.count(name) != 0; }
};

struct Input {
  int touchCount = 0;
  bool mouseButtons[3] = {false, false, false};
  std::set<std::string> keysDown;  // key names as SDL spells them, lower case
  Gamepad gamepad;

  bool GetMouseButton(int button) const { return button >= 0 && button < 3 && mouseButtons[button]; }
  bool GetKey(const std::string& name) const { return keysDown.count(name) != 0; }
};

}  // namespace engine
