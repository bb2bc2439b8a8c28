#include "platform/vehicles/vehicle_button.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

const char* const kKindNames[kButtonKinds] = {"Gas", "Brake", "Left", "Right"};

const std::vector<std::string>& DefaultKeys(ButtonKind kind) {
  static const std::vector<std::string> keys[kButtonKinds] = {
      {"up", "w"}, {"down", "s"}, {"left", "a"}, {"right", "d"}};
  return keys[static_cast<int>(kind)];
}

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

void VehicleButton::Release() {
  pressing = false;
  input = 0;
}

void VehicleButton::Awake() {
  instance = this;
  byKind_[static_cast<int>(kind)] = this;
}

bool VehicleButton::KeyDown() const {
  const Input& in = engine().input();
  for (const std::string& k : keys.empty() ? DefaultKeys(kind) : keys)
    if (in.GetKey(k)) return true;
  return false;
}

void VehicleButton::Update() {
  // Keys act on their changes only, so game code can hold or release the
  // button in between.
  const bool down = KeyDown();
  if (down != keyHeld_) pressing = down;
  keyHeld_ = down;
  const float dt = time().unscaledDeltaTime;
  input = Mathf::MoveTowards(input, pressing ? 1.0f : 0.0f, (pressing ? sensitivity : gravity) * dt);
}

void VehicleButton::Bind(ClassBuilder<VehicleButton>& c) {
  c.field("kind", &VehicleButton::kind, "Gas, Brake, Left or Right");
  c.field("pressing", &VehicleButton::pressing, "held down");
  c.field("input", &VehicleButton::input, "analogue value 0..1 that follows pressing");
  c.field("sensitivity", &VehicleButton::sensitivity, "input rise per second while pressed");
  c.field("gravity", &VehicleButton::gravity, "input fall per second while released");
  c.field("keys", &VehicleButton::keys, "keyboard keys holding it; empty: the kind's defaults");
  c.op("PointerDown", &VehicleButton::PointerDown, "touch down: pressing");
  c.op("PointerUp", &VehicleButton::PointerUp, "touch up: released");
  c.op("Release", &VehicleButton::Release, "pressing false and input 0 at once");
}

}  // namespace engine
