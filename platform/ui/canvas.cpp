#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ScaleFor(float screenWidth, float screenHeight) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return scaleFactor > 0 ? scaleFactor : 1.0f;
  const float w = std::max(screenWidth, 1.0f) / referenceResolution.x;
  const float h = std::max(screenHeight, 1.0f) / referenceResolution.y;
  if (screenMatchMode == CanvasScreenMatch::Expand) return std::min(w, h);
  if (screenMatchMode == CanvasScreenMatch::Shrink) return std::max(w, h);
  // Blend in log space so that halving one side and doubling the other is neutral.
  const float t = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(std::log2(w) + (std::log2(h) - std::log2(w)) * t);
}

}  // namespace engine
