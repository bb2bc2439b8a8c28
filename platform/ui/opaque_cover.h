// The widget that hides everything drawn before it: the last one in drawing
// order that is an enabled, fully opaque plain-colour Image (no sprite, no
// button look, no partial fill) whose rectangle covers the whole screen, such
// as a menu's backdrop. The window draws neither the 3D world nor any widget
// before it, so a 2D screen costs what its own widgets cost.
#pragma once

#include <optional>

#include "platform/ui/ui_layout.h"

namespace engine {

struct OpaqueCover {
  const Canvas* canvas = nullptr;      // the root canvas it is drawn in
  const GameObject* object = nullptr;  // the covering widget; drawing starts with it
};

std::optional<OpaqueCover> FindOpaqueCover(const Engine& engine, ScreenSize screen);

}  // namespace engine
