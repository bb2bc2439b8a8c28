// Nine-slice layout of a Sliced image: the sprite's corners keep their size,
// its edges stretch one way and its middle both ways, so one rounded skin
// fits buttons and panels of any shape.
#pragma once

#include <array>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_layout.h"

namespace engine {

// One piece: where it goes on screen and which part of the sprite it shows
// (texture coordinates 0..1, v down).
struct SlicePiece {
  ScreenRect screen;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// The nine pieces for a sprite of texWidth x texHeight pixels with `border`
// pixels kept at each edge, drawn `pixelScale` screen pixels per sprite
// pixel. Corners shrink evenly when the rectangle is smaller than two
// borders, so the skin never folds over itself. Empty pieces have zero size.
std::array<SlicePiece, 9> SlicePieces(const ScreenRect& rect, int texWidth, int texHeight, float border,
                                      float pixelScale);

// The filled part of a Horizontal or Vertical Filled image as a rectangle
// (a bar's fill, drawn nine-sliced when the image has a border).
ScreenRect FilledPart(const Image& image, const ScreenRect& rect);

}  // namespace engine
