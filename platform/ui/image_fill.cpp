#include "platform/ui/image_fill.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::vector<ScreenPoint> Box(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Angles are in screen space (y down), so increasing angle turns clockwise.
std::vector<ScreenPoint> Radial(const ScreenRect& r, int origin, float amount, bool clockwise) {
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2, hw = r.width / 2, hh = r.height / 2;
  static constexpr float kStart[4] = {90, 0, -90, 180};  // bottom, right, top, left
  const float start = kStart[((origin % 4) + 4) % 4] * Mathf::Deg2Rad;
  const float sweep = amount * 2 * Mathf::PI * (clockwise ? 1 : -1);
  auto edge = [&](float a) {
    const float dx = std::cos(a), dy = std::sin(a);
    const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                             std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    return ScreenPoint{cx + dx * t, cy + dy * t};
  };
  // Boundary points: the start, every corner the sweep passes, the end.
  std::vector<float> params{0};
  const float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
  for (float c : corners) {
    for (int k = -2; k <= 2; ++k) {
      const float p = (c + k * 2 * Mathf::PI - start) / (clockwise ? 1 : -1);
      if (p > 0 && p < std::fabs(sweep)) params.push_back(p);
    }
  }
  params.push_back(std::fabs(sweep));
  std::sort(params.begin(), params.end());
  std::vector<ScreenPoint> fan{{cx, cy}};
  for (float p : params) fan.push_back(edge(start + p * (clockwise ? 1 : -1)));
  return fan;
}

}  // namespace

std::vector<ScreenPoint> FillFan(const ScreenRect& r, FillMethod method, int origin, float amount, bool clockwise) {
  amount = Mathf::Clamp01(amount);
  if (amount <= 0 || r.width <= 0 || r.height <= 0) return {};
  switch (method) {
    case FillMethod::Horizontal:
      return origin == 1 ? Box(r.right() - r.width * amount, r.y, r.right(), r.bottom())
                         : Box(r.x, r.y, r.x + r.width * amount, r.bottom());
    case FillMethod::Vertical:
      return origin == 1 ? Box(r.x, r.y, r.right(), r.y + r.height * amount)
                         : Box(r.x, r.bottom() - r.height * amount, r.right(), r.bottom());
    case FillMethod::Radial360:
      if (amount >= 1) return Box(r.x, r.y, r.right(), r.bottom());
      return Radial(r, origin, amount, clockwise);
  }
  return {};
}

std::vector<ScreenPoint> FillFan(const Image& image, const ScreenRect& rect) {
  if (image.type != ImageType::Filled) return Box(rect.x, rect.y, rect.right(), rect.bottom());
  return FillFan(rect, image.fillMethod, image.fillOrigin, image.fillAmount, image.fillClockwise);
}

float FanArea(const std::vector<ScreenPoint>& fan) {
  float area = 0;
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    const ScreenPoint a = fan[0], b = fan[i], c = fan[i + 1];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

}  // namespace engine
