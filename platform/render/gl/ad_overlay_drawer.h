// Draws the simulated SDKs' screens above every canvas and takes the presses
// meant for them: the visible ad views, the full-screen ad (close, creative
// click, rewarded countdown, "Continue to app") and the consent form. While a
// full-screen ad or the consent form shows, every press lands on the overlay
// and none reaches the game. Without a SimulatedAdMediation service there are
// no ads to draw; without a SimulatedConsent no form. Internal to
// platform/render.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/render/ad_overlay_layout.h"

namespace engine {
class Engine;
}

namespace engine::gl {

class UiDrawer;

enum class PointerPhase { Down, Move, Up };

// The screen rectangles of the ad views on screen (the canvases' safe area
// leaves them free).
std::vector<ScreenRect> AdViewCovers(const Engine& engine, ScreenSize screen);

class AdOverlayDrawer {
 public:
  explicit AdOverlayDrawer(const UiDrawer& ui) : ui_(ui) {}

  // True while a full-screen ad or the consent form covers the game.
  bool Covers(const Engine& engine) const;
  // Offers a pointer event (mouse or finger; `pointer` tells held pointers
  // apart); true when the overlay takes it and the game must not see it. A
  // press is taken when it lands on an overlay; its moves and release follow
  // it, and a release over the pressed control presses that control.
  bool Pointer(Engine& engine, ScreenSize screen, int64_t pointer, PointerPhase phase, float x, float y);
  // Adds the overlays to the frame's foreground draw list (inside the ImGui frame).
  void Draw(const Engine& engine, ScreenSize screen) const;

 private:
  bool IsPressed(const OverlayTarget& target) const;
  const UiDrawer& ui_;
  std::map<int64_t, OverlayTarget> presses_;  // pointers held on the overlay
};

}  // namespace engine::gl
