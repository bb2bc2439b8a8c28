#include "platform/vehicles/vehicle_button.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/engine.h"
#include "platform/ui/ui_layout.h"

namespace engine {

namespace {

const char* const kKindNames[kButtonKinds] = {"Gas", "Brake", "Left", "Right"};

const std::vector<std::string>& DefaultKeys(ButtonKind kind) {
  static const std::vector<std::string> keys[kButtonKinds] = {
      {"up", "w"}, {"down", "s"}, {"left", "a"}, {"right", "d"}};
  return keys[static_cast<int>(kind)];
}

// Rise and fall of `input` per second, by kind: steering builds up as a
// driver turns the wheel and comes back quicker; the pedals go down briskly.
struct Ramp {
  float rise, fall;
};
constexpr Ramp kRamps[kButtonKinds] = {{2.5f, 5}, {4, 6}, {1.6f, 4}, {1.6f, 4}};

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

void FieldTraits<ButtonKind>::FromJson(ButtonKind& v, const FieldSource& s) {
  if (s.IsNumber()) {
    const int i = s.AsInt();
    if (i < 0 || i >= kButtonKinds) s.Fail("button kind " + std::to_string(i) + " is out of range 0..3");
    v = static_cast<ButtonKind>(i);
    return;
  }
  const std::string text = s.AsString();
  for (int i = 0; i < kButtonKinds; ++i)
    if (SameIgnoringCase(text, kKindNames[i])) {
      v = static_cast<ButtonKind>(i);
      return;
    }
  s.Fail("unknown button kind '" + text + "' (one of: Gas, Brake, Left, Right)");
}

VehicleButton* VehicleButton::Instance(ButtonKind kind) { return byKind_[static_cast<int>(kind)].get(); }

float VehicleButton::Value() const {
  if (isActiveAndEnabled()) return input;
  return pressing ? 1.0f : 0.0f;
}

const std::string& VehicleButton::PrimaryKey() const { return keys.empty() ? DefaultKeys(kind).front() : keys.front(); }

void VehicleButton::Release() {
  pressing = false;
  input = 0;
}

void VehicleButton::Awake() {
  instance = this;
  byKind_[static_cast<int>(kind)] = this;
}

void VehicleButton::PointerDown() {
  pressing = true;
  pointerHeld_ = true;
}

void VehicleButton::PointerUp() {
  pressing = false;
  pointerHeld_ = false;
}

void VehicleButton::Show() {
  // Shown again: held only if the player holds it now.
  const bool held = KeyDown() || GamepadAmount() > 0;
  pressing = held;
  deviceHeld_ = held;
  pointerHeld_ = false;
  input = 0;
  shown_ = true;
}

void VehicleButton::Hide() {
  // Hidden: nothing the player does can hold it any more.
  Release();
  pointerHeld_ = false;
  deviceHeld_ = false;
  padHeld_ = false;
  shown_ = false;
}

void VehicleButton::OnEnable() {
  if (InEnabledCanvases(gameObject()))
    Show();
  else
    Hide();
}

void VehicleButton::OnDisable() { Hide(); }

float VehicleButton::RiseRate() const {
  return sensitivity >= 0 ? sensitivity : kRamps[static_cast<int>(kind)].rise;
}

float VehicleButton::FallRate() const { return gravity >= 0 ? gravity : kRamps[static_cast<int>(kind)].fall; }

bool VehicleButton::KeyDown() const {
  const Input& in = engine().input();
  for (const std::string& k : keys.empty() ? DefaultKeys(kind) : keys)
    if (in.GetKey(k)) return true;
  return false;
}

float VehicleButton::GamepadAmount() const {
  const Gamepad& pad = engine().input().gamepad;
  if (!useGamepad || !pad.connected) return 0;
  const auto held = [&](const char* button) { return pad.GetButton(button) ? 1.0f : 0.0f; };
  switch (kind) {
    case ButtonKind::Gas:
      return std::max(Mathf::Clamp01(pad.rightTrigger), held("a"));
    case ButtonKind::Brake:
      return std::max(Mathf::Clamp01(pad.leftTrigger), held("b"));
    case ButtonKind::Left:
      return std::max(Mathf::Clamp01(-pad.leftX), held("dpleft"));
    case ButtonKind::Right:
      return std::max(Mathf::Clamp01(pad.leftX), held("dpright"));
  }
  return 0;
}

void VehicleButton::Update() {
  // A canvas switched off hides the button as much as deactivating it does.
  const bool shown = InEnabledCanvases(gameObject());
  if (shown != shown_) shown ? Show() : Hide();
  if (!shown) {
    Ramp(pressing ? 1.0f : 0.0f);
    return;
  }
  // Keys and the controller act on their changes only, so game code can hold
  // or release the button in between.
  const bool key = KeyDown();
  const float pad = GamepadAmount();
  const bool held = key || pad > 0;
  if (held != deviceHeld_) pressing = held;
  deviceHeld_ = held;
  // The controller's trigger or stick holding it alone maps straight
  // through, as an analogue control does; keys, touch and game code ramp.
  const bool padAlone = pressing && pad > 0 && !key && !pointerHeld_;
  if (padAlone || (padHeld_ && !pressing)) {
    input = padAlone ? pad : 0.0f;
    padHeld_ = padAlone;
    return;
  }
  padHeld_ = false;
  Ramp(pressing ? 1.0f : 0.0f);
}

void VehicleButton::Ramp(float target) {
  const float rate = target >= input ? RiseRate() : FallRate();
  input = Mathf::MoveTowards(input, target, rate * time().unscaledDeltaTime);
}

void VehicleButton::Bind(ClassBuilder<VehicleButton>& c) {
  c.field("kind", &VehicleButton::kind, "Gas, Brake, Left or Right");
  c.field("pressing", &VehicleButton::pressing, "held down");
  c.field("input", &VehicleButton::input, "analogue value 0..1 that follows pressing");
  c.field("sensitivity", &VehicleButton::sensitivity, "input rise per second while pressed; below 0: the kind's own");
  c.field("gravity", &VehicleButton::gravity, "input fall per second while released; below 0: the kind's own");
  c.field("keys", &VehicleButton::keys, "keyboard keys holding it; empty: the kind's defaults");
  c.field("useGamepad", &VehicleButton::useGamepad, "the game controller holds it too");
  c.op("PointerDown", &VehicleButton::PointerDown, "touch down: pressing");
  c.op("PointerUp", &VehicleButton::PointerUp, "touch up: released");
  c.op("Release", &VehicleButton::Release, "pressing false and input 0 at once");
}

}  // namespace engine
