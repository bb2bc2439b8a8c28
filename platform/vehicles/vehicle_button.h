// An on-screen driving button (gas, brake, steer left, steer right).
//
// `pressing` is the held flag: a finger or the mouse held on the button (it
// is a held control of the widget pointer router), the keyboard, a game
// controller and game code set it. `input` follows it smoothly (0..1) while
// the button is live; vehicles read Value(). Every button becomes the
// package's `instance` when it is created, and the last-created button of
// its kind.
//
// A hidden button (inactive, or under a canvas switched off) lets go (pressing false, input 0): no finger can hold
// what is not on screen. Game code may still hold a hidden button (a
// cut-scene pressing the brake). When the button is shown again it shows
// what the player holds at that moment (a key or the controller), whatever
// game code left in it.
//
// Game controller: right trigger or "a" holds gas, left trigger or "b"
// brake, the left stick's x (or "dpleft"/"dpright") steers. While nothing
// else holds the button, `input` is how far the trigger is pulled or the
// stick tilted, straight through; keys, touch and game code ramp `input` at
// `sensitivity` and `gravity`, as a stick pushed and let go would.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/class_db.h"
#include "platform/engine/live_access.h"
#include "platform/ui/ui_pointer.h"

namespace engine {

enum class ButtonKind { Gas, Brake, Left, Right };
inline constexpr int kButtonKinds = 4;

class VehicleButton : public Behaviour, public PointerPressHandler {
 public:
  ButtonKind kind = ButtonKind::Gas;
  bool pressing = false;
  float input = 0;        // 0..1
  // Input rise per second while pressed and fall while released; below 0
  // the kind's own: steering rises in 0.6 s and centres in 0.25 s, the gas
  // rises in 0.4 s, the brake in 0.25 s.
  float sensitivity = -1;
  float gravity = -1;
  // Keys that hold the button in window mode (engine key names); empty: the
  // defaults of the kind (gas "up"/"w", brake "down"/"s", left "left"/"a",
  // right "right"/"d").
  std::vector<std::string> keys;
  bool useGamepad = true;  // the game controller holds it too

  // The button created last, of any kind.
  static inline LiveInstance<VehicleButton> instance;
  // The button of a kind created last; null when there is none.
  static VehicleButton* Instance(ButtonKind kind);

  // What a vehicle reads: `input` while the button is live (active and
  // enabled), else 1 or 0 by `pressing`, so a held button on a hidden
  // canvas still drives.
  float Value() const;

  // The first key that holds the button.
  const std::string& PrimaryKey() const;

  // A pointer (finger, mouse) goes down on or lets go of the button.
  void PointerDown();
  void PointerUp();
  void OnPointerDown() override { PointerDown(); }
  void OnPointerUp() override { PointerUp(); }
  // Releases the button at once: pressing false, input 0.
  void Release();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static void Bind(ClassBuilder<VehicleButton>& c);

 private:
  void Show();
  void Hide();
  bool KeyDown() const;
  float RiseRate() const;
  float FallRate() const;
  // Moves `input` towards target at the rise or fall rate.
  void Ramp(float target);
  // How far the game controller holds the button, 0..1.
  float GamepadAmount() const;
  bool deviceHeld_ = false;   // a key or the controller held it last frame
  bool padHeld_ = false;      // input came from the controller alone last frame
  bool pointerHeld_ = false;  // a pointer is down on it
  bool shown_ = false;        // on screen when last looked at
  struct ButtonsByKind {
    std::array<Ref<VehicleButton>, kButtonKinds> byKind;
  };
  static inline SessionField<&ButtonsByKind::byKind> byKind_;
};

template <>
struct FieldTraits<ButtonKind> {
  static constexpr const char* kName = "ButtonKind";
  // "Gas", "Brake", "Left", "Right" (any case) or 0..3.
  static void FromJson(ButtonKind& v, const FieldSource& s);
};

}  // namespace engine
