// Draws the widget canvases with Dear ImGui's draw lists: images, fills,
// raw images, sliders and text, in canvas order, styled as game screens
// (rounded, shadowed buttons with a pressed and a disabled look, readable
// text with a soft shadow). No ImGui windows are used, so nothing of a debug
// interface shows. Internal to platform/render.
#pragma once

#include <filesystem>

#include "platform/render/gl/gl_textures.h"
#include <optional>

#include "platform/ui/opaque_cover.h"
#include "platform/ui/ui_layout.h"

struct ImFont;
struct ImDrawList;

namespace engine {
class PointerRouter;
class Slider;
}

namespace engine::gl {

struct UiStats {
  int widgets = 0;
};

class UiDrawer {
 public:
  UiDrawer(Textures& textures, const PointerRouter& router) : textures_(textures), router_(router) {}
  // Loads the regular and bold fonts (DejaVu Sans) from the first folder that
  // has them; falls back to ImGui's own font with a logged warning. Call
  // after ImGui's context exists and before its first frame.
  void LoadFonts(Engine& engine, const std::vector<std::filesystem::path>& folders);
  // Adds every canvas to the frame's background draw list, from the cover
  // on when there is one (what it hides is not drawn, and the cover's own
  // plain colour is the frame's clear colour, so it is not drawn either).
  UiStats Draw(Engine& engine, ScreenSize screen, const std::optional<OpaqueCover>& cover = std::nullopt);
  // The fonts loaded by LoadFonts (bold falls back to regular); null before it.
  ImFont* font(bool bold) const { return bold ? bold_ : regular_; }

 private:
  void DrawObject(Engine& engine, const WidgetVisit& w, ImDrawList& dl);
  void DrawSlider(Engine& engine, const Slider& s, const ScreenRect& r, ImDrawList& dl);
  Textures& textures_;
  const PointerRouter& router_;
  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
  const GameObject* clearedCover_ = nullptr;  // this frame's opaque cover
};

}  // namespace engine::gl
