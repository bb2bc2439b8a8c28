// An on-screen driving button (gas, brake, steer left, steer right).
//
// `pressing` is the held flag: touch (PointerDown/PointerUp), the keyboard
// and game code set it. `input` follows it smoothly (0..1) while the button
// is live; vehicles read Value(). Every button becomes the package's
// `instance` when it is created, and the last-created button of its kind.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace engine {

enum class ButtonKind { Gas, Brake, Left, Right };
inline constexpr int kButtonKinds = 4;

class VehicleButton : public Behaviour {
 public:
  ButtonKind kind = ButtonKind::Gas;
  bool pressing = false;
  float input = 0;            // 0..1
  float sensitivity = 5;      // input rise per second while pressed
  float gravity = 5;          // input fall per second while released
  // Keys that hold the button in window mode (engine key names); empty: the
  // defaults of the kind (gas "up"/"w", brake "down"/"s", left "left"/"a",
  // right "right"/"d").
  std::vector<std::string> keys;

  // The button created last, of any kind.
  static inline Ref<VehicleButton> instance;
  // The button of a kind created last; null when there is none.
  static VehicleButton* Instance(ButtonKind kind);

  // What a vehicle reads: `input` while the button is live (active and
  // enabled), else 1 or 0 by `pressing`, so a held button on a hidden
  // canvas still drives.
  float Value() const;

  void PointerDown() { pressing = true; }
  void PointerUp() { pressing = false; }
  // Releases the button at once: pressing false, input 0.
  void Release();

  void Awake() override;
  void Update() override;

  static void Bind(ClassBuilder<VehicleButton>& c);

 private:
  bool KeyDown() const;
  bool keyHeld_ = false;
  static inline std::array<Ref<VehicleButton>, kButtonKinds> byKind_;
};

template <>
struct FieldTraits<ButtonKind> {
  static constexpr const char* kName = "ButtonKind";
  // "Gas", "Brake", "Left", "Right" (any case) or 0..3.
  static void FromJson(ButtonKind& v, const FieldSource& s);
};

}  // namespace engine
