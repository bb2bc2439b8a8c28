// The safe area: the part of the screen that canvases lay their widgets out
// in. It is the screen less whatever the platform draws above every canvas
// (the ad views: a banner, an MRec), so nothing a player needs lies under
// them; on a portrait screen it is also kept to a centred landscape band,
// since the game is laid out for landscape. Backgrounds that stretch over
// their whole parent still fill the screen (see ui_layout.h).
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/ui_layout.h"

namespace engine {

class Engine;

// The safe rectangle of a screen with these covers: the largest rectangle
// left free by each cover in turn (above, below, left or right of it).
ScreenRect SafeRect(ScreenSize screen, const std::vector<ScreenRect>& covers);

// The engine's safe area; the layer that draws over the canvases says what
// covers them. Without covers the safe rectangle is the screen's own.
class SafeArea {
 public:
  using Covers = std::function<std::vector<ScreenRect>(ScreenSize)>;

  // Made on first use.
  static SafeArea& Of(Engine& engine);
  // The safe rectangle of an engine without a SafeArea is the plain screen's.
  static ScreenRect For(const Engine& engine, ScreenSize screen);

  void SetCovers(Covers covers) { covers_ = std::move(covers); }
  ScreenRect For(ScreenSize screen) const { return SafeRect(screen, covers_ ? covers_(screen) : std::vector<ScreenRect>{}); }

 private:
  Covers covers_;
};

}  // namespace engine
