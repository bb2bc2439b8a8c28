// Pointer input on widgets: which widget a screen point hits, and clicks.
#pragma once

#include <optional>

#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layout.h"

namespace engine {

struct PointerHit {
  GameObject* graphic = nullptr;  // the topmost raycast-target graphic under the point
  GameObject* handler = nullptr;  // it or its nearest ancestor with an enabled Button or Slider; may be null
  ScreenRect handlerRect;
};

// The topmost hit over every drawn canvas; nullopt when the point is over
// no widget (the world gets it).
std::optional<PointerHit> RaycastWidgets(const Engine& engine, ScreenSize screen, float x, float y);

// Delivers a click to the object's enabled behaviours, as engine.Click does.
void ClickObject(Engine& engine, GameObject& object);

}  // namespace engine
