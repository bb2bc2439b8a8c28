// The filled part of a Filled image as a triangle fan in screen pixels
// (triangles fan out from point 0). Empty when nothing is filled.
#pragma once

#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_layout.h"

namespace engine {

struct ScreenPoint {
  float x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

std::vector<ScreenPoint> FillFan(const ScreenRect& rect, FillMethod method, int origin, float amount, bool clockwise);
// The fan for an image (the whole rectangle for a Simple image).
std::vector<ScreenPoint> FillFan(const Image& image, const ScreenRect& rect);
// Area of a fan, for tests and sanity checks.
float FanArea(const std::vector<ScreenPoint>& fan);

}  // namespace engine
