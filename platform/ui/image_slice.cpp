#include "platform/ui/image_slice.h"

#include <algorithm>

namespace engine {

std::array<SlicePiece, 9> SlicePieces(const ScreenRect& rect, int texWidth, int texHeight, float border,
                                      float pixelScale) {
  const float tw = static_cast<float>(std::max(1, texWidth)), th = static_cast<float>(std::max(1, texHeight));
  // Sprite borders, at most half the sprite each way.
  const float bx = std::clamp(border, 0.0f, tw / 2), by = std::clamp(border, 0.0f, th / 2);
  // Screen sizes of the borders, scaled down together to fit the rectangle.
  float sx = bx * pixelScale, sy = by * pixelScale;
  const float fit = std::min({1.0f, sx > 0 ? rect.width / (2 * sx) : 1.0f, sy > 0 ? rect.height / (2 * sy) : 1.0f});
  sx *= std::max(0.0f, fit);
  sy *= std::max(0.0f, fit);
  const float xs[4] = {rect.x, rect.x + sx, rect.right() - sx, rect.right()};
  const float ys[4] = {rect.y, rect.y + sy, rect.bottom() - sy, rect.bottom()};
  const float us[4] = {0, bx / tw, 1 - bx / tw, 1};
  const float vs[4] = {0, by / th, 1 - by / th, 1};
  std::array<SlicePiece, 9> pieces;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      pieces[row * 3 + col] = {{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                               us[col], vs[row], us[col + 1], vs[row + 1]};
  return pieces;
}

ScreenRect FilledPart(const Image& image, const ScreenRect& rect) {
  const float t = image.clampedFill();
  ScreenRect r = rect;
  if (image.fillMethod == FillMethod::Vertical) {
    r.height = rect.height * t;
    if (image.fillOrigin == 0) r.y = rect.bottom() - r.height;  // from the bottom
  } else {
    r.width = rect.width * t;
    if (image.fillOrigin == 1) r.x = rect.right() - r.width;  // from the right
  }
  return r;
}

}  // namespace engine
