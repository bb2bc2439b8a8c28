// Pointer input on widgets: which widget a screen point hits, and clicks.
#pragma once

#include <map>
#include <optional>

#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layout.h"

namespace engine {

// Implemented (alongside Behaviour) by widgets that react to press and
// release, such as on-screen pedals that act while held.
class PointerPressHandler {
 public:
  virtual ~PointerPressHandler() = default;
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
};

struct PointerHit {
  GameObject* graphic = nullptr;  // the topmost raycast-target graphic under the point
  GameObject* handler =
      nullptr;  // it or its nearest ancestor with an enabled Button, Slider or press handler; may be null
  ScreenRect handlerRect;
};

// The topmost hit over every drawn canvas; nullopt when the point is over
// no widget (the world gets it).
std::optional<PointerHit> RaycastWidgets(const Engine& engine, ScreenSize screen, float x, float y);

// Delivers a click to the object's enabled behaviours, as engine.Click does.
void ClickObject(Engine& engine, GameObject& object);

// Routes presses of several pointers (mouse, fingers) to widgets: a press
// on a widget tells its press handlers, drags an interactable slider, and a
// release over the same widget clicks it.
class PointerRouter {
 public:
  void Down(Engine& engine, ScreenSize screen, int pointer, float x, float y);
  void Move(Engine& engine, ScreenSize screen, int pointer, float x, float y);
  void Up(Engine& engine, ScreenSize screen, int pointer, float x, float y);
  // Releases every press without clicking (focus loss).
  void ReleaseAll(Engine& engine);
  // True while some pointer holds the widget down.
  bool IsPressed(const GameObject& object) const;
  int pressCount() const { return static_cast<int>(pressed_.size()); }

 private:
  std::map<int, Ref<GameObject>> pressed_;
};

// Presses (down = true) or releases a widget by path, as a finger would;
// false when there is no active object there.
bool PressWidget(Engine& engine, std::string_view path, bool down);

}  // namespace engine
