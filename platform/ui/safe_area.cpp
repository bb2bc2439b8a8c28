#include "platform/ui/safe_area.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace engine {

namespace {

// A landscape game on a portrait screen lays out in a 16:9 band across the middle.
constexpr float kBandAspect = 16.0f / 9.0f;

float Area(const ScreenRect& r) { return std::max(r.width, 0.0f) * std::max(r.height, 0.0f); }

bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The largest of the four parts of `free` beside the cover.
ScreenRect Around(const ScreenRect& free, const ScreenRect& cover) {
  const ScreenRect parts[] = {
      {free.x, free.y, free.width, cover.y - free.y},                      // above
      {free.x, cover.bottom(), free.width, free.bottom() - cover.bottom()},  // below
      {free.x, free.y, cover.x - free.x, free.height},                     // left
      {cover.right(), free.y, free.right() - cover.right(), free.height},  // right
  };
  const ScreenRect* best = &parts[0];
  for (const ScreenRect& p : parts)
    if (Area(p) > Area(*best)) best = &p;
  return {best->x, best->y, std::max(best->width, 0.0f), std::max(best->height, 0.0f)};
}

}  // namespace

ScreenRect SafeRect(ScreenSize screen, const std::vector<ScreenRect>& covers) {
  ScreenRect free{0, 0, screen.width, screen.height};
  if (screen.height > screen.width) {
    free.height = screen.width / kBandAspect;
    free.y = (screen.height - free.height) / 2;
  }
  for (const ScreenRect& cover : covers)
    if (Overlaps(free, cover)) free = Around(free, cover);
  return free;
}

SafeArea& SafeArea::Of(Engine& engine) {
  if (auto* area = engine.Service<SafeArea>()) return *area;
  return *engine.Provide(std::make_unique<SafeArea>());
}

ScreenRect SafeArea::For(const Engine& engine, ScreenSize screen) {
  const SafeArea* area = engine.Service<SafeArea>();
  return area ? area->For(screen) : SafeRect(screen, {});
}

}  // namespace engine
