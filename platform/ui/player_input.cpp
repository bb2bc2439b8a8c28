#include "platform/ui/player_input.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace engine {

namespace {

bool SamePad(const Gamepad& a, const Gamepad& b) {
  return a.connected == b.connected && a.leftX == b.leftX && a.leftY == b.leftY && a.leftTrigger == b.leftTrigger &&
         a.rightTrigger == b.rightTrigger && a.buttons == b.buttons;
}

InputEvent PointerEvent(InputEvent::Kind kind, int pointer, float x, float y) {
  InputEvent e;
  e.kind = kind;
  e.pointer = pointer;
  e.x = x;
  e.y = y;
  return e;
}

}  // namespace

PlayerInput::PlayerInput(Engine& engine) : engine_(engine) {}

PlayerInput& PlayerInput::Of(Engine& engine) {
  if (auto* input = engine.Service<PlayerInput>()) return *input;
  return *engine.Provide(std::make_unique<PlayerInput>(engine));
}

void PlayerInput::Notify(const InputEvent& event) {
  if (listeners_.empty()) return;
  const auto snapshot = listeners_;
  for (const auto& [id, listener] : snapshot) listener(event);
}

void PlayerInput::SetScreen(ScreenSize size) {
  if (size.width == screen_.width && size.height == screen_.height) return;
  screen_ = size;
  InputEvent e;
  e.kind = InputEvent::Kind::Screen;
  e.x = size.width;
  e.y = size.height;
  Notify(e);
}

void PlayerInput::SyncKeys() {
  std::set<std::string>& keys = engine_.input().keysDown;
  keys = deviceKeys_;
  keys.insert(programKeys_.begin(), programKeys_.end());
}

void PlayerInput::KeyDown(const std::string& key, KeySource source) {
  auto& keys = source == KeySource::Device ? deviceKeys_ : programKeys_;
  if (!keys.insert(key).second) return;
  SyncKeys();
  InputEvent e;
  e.kind = InputEvent::Kind::KeyDown;
  e.key = key;
  Notify(e);
}

void PlayerInput::KeyUp(const std::string& key, KeySource source) {
  auto& keys = source == KeySource::Device ? deviceKeys_ : programKeys_;
  if (keys.erase(key) == 0) return;
  SyncKeys();
  InputEvent e;
  e.kind = InputEvent::Kind::KeyUp;
  e.key = key;
  Notify(e);
}

bool PlayerInput::KeyHeld(const std::string& key) const { return engine_.input().GetKey(key); }

void PlayerInput::SyncTouches() {
  Input& in = engine_.input();
  in.touchCount = static_cast<int>(down_.size());
  in.mouseButtons[0] = !down_.empty();
}

void PlayerInput::PointerDown(int pointer, float x, float y) {
  Notify(PointerEvent(InputEvent::Kind::PointerDown, pointer, x, y));
  down_.insert(pointer);
  SyncTouches();
  if (cover_ && cover_(pointer, PointerPhase::Down, x, y)) return;
  router_.Down(engine_, screen_, pointer, x, y);
}

void PlayerInput::PointerMove(int pointer, float x, float y) {
  if (!down_.count(pointer) && !cover_) return;
  Notify(PointerEvent(InputEvent::Kind::PointerMove, pointer, x, y));
  if (cover_ && cover_(pointer, PointerPhase::Move, x, y)) return;
  router_.Move(engine_, screen_, pointer, x, y);
}

void PlayerInput::PointerUp(int pointer, float x, float y) {
  Notify(PointerEvent(InputEvent::Kind::PointerUp, pointer, x, y));
  down_.erase(pointer);
  holdPoints_.erase(pointer);
  SyncTouches();
  if (cover_ && cover_(pointer, PointerPhase::Up, x, y)) return;
  router_.Up(engine_, screen_, pointer, x, y);
}

void PlayerInput::CancelPointers() {
  router_.ReleaseAll(engine_);
  down_.clear();
  holdPoints_.clear();
  SyncTouches();
}

void PlayerInput::SetFocus(bool focused) {
  if (focused == engine_.applicationFocused()) return;
  InputEvent e;
  e.kind = InputEvent::Kind::Focus;
  e.focused = focused;
  Notify(e);
  if (!focused) {
    CancelPointers();
    Input& in = engine_.input();
    std::fill(std::begin(in.mouseButtons), std::end(in.mouseButtons), false);
    deviceKeys_.clear();
    SyncKeys();
  }
  engine_.SetApplicationFocus(focused);
}

void PlayerInput::SetGamepad(const Gamepad& pad) {
  if (SamePad(pad, engine_.input().gamepad)) return;
  engine_.input().gamepad = pad;
  InputEvent e;
  e.kind = InputEvent::Kind::Gamepad;
  e.gamepad = pad;
  Notify(e);
}

std::optional<Vector2> PlayerInput::TouchPoint(const GameObject& control) const {
  if (screenCovered() || !control.activeInHierarchy() || !InEnabledCanvases(control)) return {};
  if (auto* button = control.GetComponent<Button>(); button && !button->AcceptsClicks()) return {};
  const auto rect = LayoutRect(control, screen_);
  if (!rect || rect->width <= 0 || rect->height <= 0) return {};
  const Vector2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
  const auto hit = RaycastWidgets(engine_, screen_, centre.x, centre.y);
  if (!hit || hit->handler != &control) return {};
  return centre;
}

std::string PlayerInput::WhyNotTouchable(const GameObject& control) const {
  if (screenCovered()) return "a full-screen ad or form covers the screen";
  if (!control.activeInHierarchy()) return "hidden";
  if (!InEnabledCanvases(control)) return "under a canvas switched off";
  if (auto* button = control.GetComponent<Button>(); button && !button->AcceptsClicks()) return "not taking taps";
  const auto rect = LayoutRect(control, screen_);
  if (!rect || rect->width <= 0 || rect->height <= 0) return "not laid out on the screen";
  const float x = rect->x + rect->width / 2, y = rect->y + rect->height / 2;
  const auto hit = RaycastWidgets(engine_, screen_, x, y);
  if (!hit) return "nothing drawn there takes a touch";
  if (hit->handler != &control) {
    std::string path = hit->graphic->name();
    for (const Transform* t = hit->graphic->transform().parent(); t; t = t->parent())
      path = t->gameObject().name() + "/" + path;
    return "covered by " + path;
  }
  return {};
}

bool PlayerInput::Tap(const GameObject& control, int pointer) {
  const auto at = TouchPoint(control);
  if (!at) {
    ++hiddenTaps_;
    return false;
  }
  ++taps_;
  PointerDown(pointer, at->x, at->y);
  PointerUp(pointer, at->x, at->y);
  return true;
}

bool PlayerInput::Hold(const GameObject& control, int pointer) {
  if (down_.count(pointer)) Release(pointer);
  const auto at = TouchPoint(control);
  if (!at) {
    ++hiddenTaps_;
    return false;
  }
  ++taps_;
  holdPoints_[pointer] = *at;
  PointerDown(pointer, at->x, at->y);
  return true;
}

void PlayerInput::Release(int pointer) {
  if (!down_.count(pointer)) return;
  const auto it = holdPoints_.find(pointer);
  const Vector2 at = it == holdPoints_.end() ? Vector2{-1e9f, -1e9f} : it->second;
  PointerUp(pointer, at.x, at.y);
}

int PlayerInput::AddListener(Listener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void PlayerInput::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace engine
