// PlayerInput: the one path by which a person's input reaches the game.
//
// The window turns its key, mouse, finger, controller and focus events into
// these calls; play scripts, the autopilot and the level route make the
// same calls. So everything that drives the game is something a person
// could do: hold keys, and touch the screen at a position, where the touch
// lands on whatever widget is drawn on top there. A control that is hidden,
// covered or not accepting presses has no touch point and cannot be tapped.
//
// Input takes effect only at the engine's input points (engine.h): given
// between frames it acts at once, as the next frame's first input; given
// inside a frame (the autopilot's keys in a physics step, a route's tap in a
// routine) it waits for the next point. Listeners see every event when it
// takes effect, with that frame and point (recording); a feeder, while one
// is set, is the only source of input (a replay).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/input.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/vector2.h"

namespace engine {

class Engine;

// Keys held by a device (the keyboard) are let go when the app loses
// focus, as the system stops sending them; keys held by a program that
// plays (a script, the autopilot) stay held until it lets go.
enum class KeySource : uint8_t { Device, Program };

struct InputEvent {
  // Cancel: every pointer let go without a click (a cover came up over them).
  enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Focus, Screen, Gamepad, Cancel };
  Kind kind = Kind::KeyDown;
  std::string key;      // KeyDown, KeyUp: the key name as the window spells it, lower case
  KeySource source = KeySource::Device;  // KeyDown, KeyUp
  int pointer = 0;      // Pointer*: which pointer (mouse, finger, a scripted finger)
  float x = 0, y = 0;   // Pointer*: pixels from the top left; Screen: width and height
  bool focused = true;  // Focus
  Gamepad gamepad;      // Gamepad: the controller state from now on
};

enum class PointerPhase { Down, Move, Up };

class PlayerInput {
 public:
  explicit PlayerInput(Engine& engine);
  // The engine's player input, made on first use.
  static PlayerInput& Of(Engine& engine);

  ScreenSize screen() const { return screen_; }
  void SetScreen(ScreenSize size);

  using KeySource = engine::KeySource;
  void KeyDown(const std::string& key, KeySource source = KeySource::Device);
  void KeyUp(const std::string& key, KeySource source = KeySource::Device);
  bool KeyHeld(const std::string& key) const;

  void PointerDown(int pointer, float x, float y);
  void PointerMove(int pointer, float x, float y);
  void PointerUp(int pointer, float x, float y);
  int pointersDown() const { return static_cast<int>(down_.size()); }

  // Lets go of every pointer without a click (a cover came up over them).
  void CancelPointers();
  // The app goes to the background (focus lost: every key and pointer is
  // let go, without clicks) or comes back.
  void SetFocus(bool focused);
  void SetGamepad(const Gamepad& pad);

  // Where a finger lands to press the control: the centre of its screen
  // rectangle, when the control is shown, takes presses (a button must
  // accept clicks) and is the topmost widget there; nullopt otherwise, and
  // while the screen is covered.
  std::optional<Vector2> TouchPoint(const GameObject& control) const;
  // Why the control has no touch point, for log lines ("hidden", "covered
  // by Panel/Card", ...); empty when it has one.
  std::string WhyNotTouchable(const GameObject& control) const;
  // Down and up at the control's touch point. Without one nothing is
  // delivered, the tap counts as a hidden tap and the result is false.
  bool Tap(const GameObject& control, int pointer = kScriptedPointer);
  // Holds a pointer down on the control (an on-screen pedal); false, counted
  // as a hidden tap, when it has no touch point.
  bool Hold(const GameObject& control, int pointer);
  // Lets go of a pointer where it went down.
  void Release(int pointer);

  // Taps and holds asked for on controls a person could not have touched.
  int hiddenTaps() const { return hiddenTaps_; }
  int taps() const { return taps_; }

  // True while something covers the whole screen (a full-screen ad, a
  // consent form): no widget can be touched then.
  using ScreenCovered = std::function<bool()>;
  void SetScreenCovered(ScreenCovered covered) { screenCovered_ = std::move(covered); }
  bool screenCovered() const { return screenCovered_ && screenCovered_(); }

  // Something drawn above every widget (the ad overlays of the window) that
  // sees pointers first; true when it took the pointer.
  using Cover = std::function<bool(int pointer, PointerPhase phase, float x, float y)>;
  void SetCover(Cover cover) { cover_ = std::move(cover); }

  using Listener = std::function<void(const InputEvent&)>;
  int AddListener(Listener listener);
  void RemoveListener(int id);
  // The frame and input point of the event being delivered (in a listener).
  uint64_t deliveryFrame() const { return deliveryFrame_; }
  InputPoint deliveryPoint() const { return deliveryPoint_; }

  // Gives an event as the window would (a replay feeding recorded input).
  void Give(const InputEvent& event);
  // While set, the feeder is called at every input point and only what it
  // gives takes effect; everything else is dropped and counted. Null ends it.
  using Feeder = std::function<void(uint64_t frame, InputPoint point)>;
  void SetFeeder(Feeder feeder) { feeder_ = std::move(feeder); }
  int droppedEvents() const { return dropped_; }
  // Sees what is dropped while a feeder is set (a window replay's own keys).
  void SetDroppedListener(Listener listener) { droppedListener_ = std::move(listener); }

  const PointerRouter& router() const { return router_; }

  static constexpr int kScriptedPointer = 1 << 20;  // pointer ids from here on are not the window's

 private:
  void Notify(const InputEvent& event);
  void SyncTouches();
  void Submit(InputEvent event);
  void Apply(const InputEvent& event);
  void Deliver(InputPoint point);
  void ApplyKey(const InputEvent& event);
  void ApplyPointer(const InputEvent& event);
  void ApplyFocus(bool focused);
  void ReleaseAllPointers();

  Engine& engine_;
  ScreenSize screen_{};
  PointerRouter router_;
  Cover cover_;
  ScreenCovered screenCovered_;
  void SyncKeys();

  std::set<std::string> deviceKeys_, programKeys_;
  std::set<int> down_;                  // pointers held down
  std::map<int, Vector2> holdPoints_;   // where Hold put each pointer
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
  int notifying_ = 0;  // Notify calls running
  int hiddenTaps_ = 0;
  int taps_ = 0;
  std::vector<InputEvent> pending_;  // given inside a frame, for the next input point
  Feeder feeder_;
  Listener droppedListener_;
  bool feeding_ = false;  // inside the feeder: its events take effect
  int dropped_ = 0;
  uint64_t deliveryFrame_ = 0;
  InputPoint deliveryPoint_ = InputPoint::FrameStart;
};

}  // namespace engine
