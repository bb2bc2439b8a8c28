#include "platform/ui/opaque_cover.h"

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_pointer.h"

namespace engine {

namespace {

// Buttons and held controls are drawn rounded and shadowed, so never opaque to the corners.
bool LooksRaised(const GameObject& o) {
  for (const auto& c : o.components()) {
    const auto* b = dynamic_cast<const Behaviour*>(c.get());
    if (b && b->enabled() && (dynamic_cast<const Button*>(b) || dynamic_cast<const PointerPressHandler*>(b)))
      return true;
  }
  return false;
}

bool IsOpaquePlate(const GameObject& o) {
  const Image* image = o.GetComponent<Image>();
  if (!image || !image->enabled() || image->sprite || image->color.a < 1) return false;
  if (image->type == ImageType::Filled && image->clampedFill() < 1) return false;
  return !LooksRaised(o);
}

bool CoversScreen(const ScreenRect& r, ScreenSize screen) {
  return r.x <= 0 && r.y <= 0 && r.right() >= screen.width && r.bottom() >= screen.height;
}

}  // namespace

std::optional<OpaqueCover> FindOpaqueCover(const Engine& engine, ScreenSize screen) {
  std::optional<OpaqueCover> cover;
  for (const Canvas* canvas : CanvasesInDrawOrder(engine))
    VisitWidgets(*canvas, screen, [&](const WidgetVisit& w) {
      if (CoversScreen(w.rect, screen) && IsOpaquePlate(*w.object)) cover = OpaqueCover{canvas, w.object};
    });
  return cover;
}

}  // namespace engine
