#include "platform/ui/canvas.h"

#include <cmath>

namespace engine {

float Canvas::ScaleFor(float screenWidth, float screenHeight) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return scaleFactor > 0 ? scaleFactor : 1.0f;
  // Blend in log space so that halving one side and doubling the other is neutral.
  const float w = std::log2(std::max(screenWidth, 1.0f) / referenceResolution.x);
  const float h = std::log2(std::max(screenHeight, 1.0f) / referenceResolution.y);
  const float t = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(w + (h - w) * t);
}

}  // namespace engine
