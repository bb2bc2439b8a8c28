#include "platform/ui/slider.h"

#include <cmath>

namespace engine {

float Slider::Constrain(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  const float before = value();
  value_ = Constrain(v);
  UpdateFill();
  if (value() != before) onValueChanged.Invoke();
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = v;  // constrained when read, so the range may be set after it
  UpdateFill();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return Mathf::Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::UpdateFill() {
  Rect* fill = fillRect.get();
  if (!fill) return;
  const float t = normalizedValue();
  switch (direction) {
    case SliderDirection::LeftToRight:
      fill->anchorMin.x = 0, fill->anchorMax.x = t;
      break;
    case SliderDirection::RightToLeft:
      fill->anchorMin.x = 1 - t, fill->anchorMax.x = 1;
      break;
    case SliderDirection::BottomToTop:
      fill->anchorMin.y = 0, fill->anchorMax.y = t;
      break;
    case SliderDirection::TopToBottom:
      fill->anchorMin.y = 1 - t, fill->anchorMax.y = 1;
      break;
  }
}

}  // namespace engine
