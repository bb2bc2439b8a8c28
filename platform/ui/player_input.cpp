#include "platform/ui/player_input.h"

#include <algorithm>
#include <utility>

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

PlayerInput::PlayerInput(Engine& engine) : engine_(engine) {
  engine_.SetInputDelivery([this](InputPoint point) { Deliver(point); });
}

PlayerInput& PlayerInput::Of(Engine& engine) {
  if (auto* input = engine.Service<PlayerInput>()) return *input;
  return *engine.Provide(std::make_unique<PlayerInput>(engine));
}

void PlayerInput::Notify(const InputEvent& event) {
  // Listeners added meanwhile hear from the next event on; removed ones are
  // emptied here and dropped once no notification runs.
  ++notifying_;
  const size_t count = listeners_.size();
  for (size_t i = 0; i < count; ++i)
    if (listeners_[i].second) {
      const Listener listener = listeners_[i].second;  // it may remove itself
      listener(event);
    }
  if (--notifying_ == 0) std::erase_if(listeners_, [](const auto& l) { return !l.second; });
}

void PlayerInput::Submit(InputEvent event) {
  if (feeder_ && !feeding_) {
    ++dropped_;  // a replay plays: nothing else may act
    if (droppedListener_) droppedListener_(event);
    return;
  }
  if (engine_.inFrame() && !feeding_) {
    pending_.push_back(std::move(event));
    return;
  }
  if (!feeding_) {
    // Between frames: the coming frame's first input.
    deliveryFrame_ = engine_.time().frameCount + 1;
    deliveryPoint_ = InputPoint::FrameStart;
  }
  Apply(event);
}

void PlayerInput::Give(const InputEvent& event) { Submit(event); }

void PlayerInput::Deliver(InputPoint point) {
  deliveryFrame_ = engine_.time().frameCount + (point == InputPoint::FrameStart ? 1 : 0);
  deliveryPoint_ = point;
  if (feeder_) {
    pending_.clear();
    feeding_ = true;
    const Feeder feeder = feeder_;  // the feeder may end itself
    feeder(deliveryFrame_, point);
    feeding_ = false;
    return;
  }
  if (pending_.empty()) return;
  // Input given while delivering (a listener, a click handler) waits for the next point.
  const std::vector<InputEvent> due = std::exchange(pending_, {});
  for (const InputEvent& event : due) Apply(event);
}

void PlayerInput::Apply(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
      return ApplyKey(e);
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
      return ApplyPointer(e);
    case Kind::Focus:
      return ApplyFocus(e.focused);
    case Kind::Screen:
      if (e.x == screen_.width && e.y == screen_.height) return;
      screen_ = {e.x, e.y};
      return Notify(e);
    case Kind::Gamepad:
      if (SamePad(e.gamepad, engine_.input().gamepad)) return;
      engine_.input().gamepad = e.gamepad;
      return Notify(e);
    case Kind::Cancel:
      Notify(e);
      return ReleaseAllPointers();
  }
}

void PlayerInput::SetScreen(ScreenSize size) {
  InputEvent e;
  e.kind = InputEvent::Kind::Screen;
  e.x = size.width;
  e.y = size.height;
  Submit(e);
}

void PlayerInput::SyncKeys() {
  std::set<std::string>& keys = engine_.input().keysDown;
  keys = deviceKeys_;
  keys.insert(programKeys_.begin(), programKeys_.end());
}

void PlayerInput::KeyDown(const std::string& key, KeySource source) {
  InputEvent e;
  e.kind = InputEvent::Kind::KeyDown;
  e.key = key;
  e.source = source;
  Submit(std::move(e));
}

void PlayerInput::KeyUp(const std::string& key, KeySource source) {
  InputEvent e;
  e.kind = InputEvent::Kind::KeyUp;
  e.key = key;
  e.source = source;
  Submit(std::move(e));
}

void PlayerInput::ApplyKey(const InputEvent& e) {
  auto& keys = e.source == KeySource::Device ? deviceKeys_ : programKeys_;
  const bool changed = e.kind == InputEvent::Kind::KeyDown ? keys.insert(e.key).second : keys.erase(e.key) > 0;
  if (!changed) return;
  SyncKeys();
  Notify(e);
}

bool PlayerInput::KeyHeld(const std::string& key) const { return engine_.input().GetKey(key); }

void PlayerInput::SyncTouches() {
  Input& in = engine_.input();
  in.touchCount = static_cast<int>(down_.size());
  in.mouseButtons[0] = !down_.empty();
}

void PlayerInput::PointerDown(int pointer, float x, float y) {
  Submit(PointerEvent(InputEvent::Kind::PointerDown, pointer, x, y));
}

void PlayerInput::PointerMove(int pointer, float x, float y) {
  Submit(PointerEvent(InputEvent::Kind::PointerMove, pointer, x, y));
}

void PlayerInput::PointerUp(int pointer, float x, float y) {
  Submit(PointerEvent(InputEvent::Kind::PointerUp, pointer, x, y));
}

void PlayerInput::ApplyPointer(const InputEvent& e) {
  const int pointer = e.pointer;
  const float x = e.x, y = e.y;
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      Notify(e);
      down_.insert(pointer);
      SyncTouches();
      if (cover_ && cover_(pointer, PointerPhase::Down, x, y)) return;
      return router_.Down(engine_, screen_, pointer, x, y);
    case InputEvent::Kind::PointerMove:
      // A pointer that is up only hovers: nothing but the cover looks at it.
      if (!down_.count(pointer)) {
        if (cover_) cover_(pointer, PointerPhase::Move, x, y);
        return;
      }
      Notify(e);
      if (cover_ && cover_(pointer, PointerPhase::Move, x, y)) return;
      return router_.Move(engine_, screen_, pointer, x, y);
    default:
      Notify(e);
      down_.erase(pointer);
      SyncTouches();
      if (cover_ && cover_(pointer, PointerPhase::Up, x, y)) return;
      return router_.Up(engine_, screen_, pointer, x, y);
  }
}

void PlayerInput::CancelPointers() {
  holdPoints_.clear();
  InputEvent e;
  e.kind = InputEvent::Kind::Cancel;
  Submit(e);
}

void PlayerInput::ReleaseAllPointers() {
  router_.ReleaseAll(engine_);
  down_.clear();
  SyncTouches();
}

void PlayerInput::SetFocus(bool focused) {
  InputEvent e;
  e.kind = InputEvent::Kind::Focus;
  e.focused = focused;
  Submit(e);
}

void PlayerInput::ApplyFocus(bool focused) {
  if (focused == engine_.applicationFocused()) return;
  InputEvent e;
  e.kind = InputEvent::Kind::Focus;
  e.focused = focused;
  Notify(e);
  if (!focused) {
    ReleaseAllPointers();
    holdPoints_.clear();
    Input& in = engine_.input();
    std::fill(std::begin(in.mouseButtons), std::end(in.mouseButtons), false);
    deviceKeys_.clear();
    SyncKeys();
  }
  engine_.SetApplicationFocus(focused);
}

void PlayerInput::SetGamepad(const Gamepad& pad) {
  InputEvent e;
  e.kind = InputEvent::Kind::Gamepad;
  e.gamepad = pad;
  Submit(std::move(e));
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
  if (down_.count(pointer) || holdPoints_.count(pointer)) Release(pointer);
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
  const auto it = holdPoints_.find(pointer);
  if (it == holdPoints_.end() && !down_.count(pointer)) return;
  const Vector2 at = it == holdPoints_.end() ? Vector2{-1e9f, -1e9f} : it->second;
  if (it != holdPoints_.end()) holdPoints_.erase(it);
  PointerUp(pointer, at.x, at.y);
}

int PlayerInput::AddListener(Listener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void PlayerInput::RemoveListener(int id) {
  for (auto& [key, listener] : listeners_)
    if (key == id) listener = nullptr;
  if (notifying_ == 0) std::erase_if(listeners_, [](const auto& l) { return !l.second; });
}

}  // namespace engine
