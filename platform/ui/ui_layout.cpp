#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/safe_area.h"

namespace engine {

namespace {

// A widget's rectangle in its own units (y up) and the mapping of those
// units to screen pixels: X = ox + sx * x, Y = oy - sy * y. `safeMin`..
// `safeMax` is the part of the rectangle, in the same units, that lies in the
// screen's safe area: a child that stretches over its whole parent (a
// backdrop, a full-screen panel) covers the full rectangle and passes the safe
// part on; every other child is placed in the safe part, so controls stay
// clear of the ad views while backgrounds still fill the screen.
struct Frame {
  Vector2 min, max;
  Vector2 safeMin, safeMax;
  float ox, oy, sx, sy;

  ScreenRect Screen() const {
    const float x0 = ox + sx * min.x, x1 = ox + sx * max.x;
    const float y0 = oy - sy * max.y, y1 = oy - sy * min.y;
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
  }
};

// The canvas spans the screen; its scale fits the reference into the safe area.
Frame RootFrame(const Canvas& canvas, ScreenSize screen) {
  const ScreenRect safe = SafeArea::For(canvas.gameObject().engine(), screen);
  const float s = canvas.ScaleFor(safe.width, safe.height);
  return {{0, 0},
          {screen.width / s, screen.height / s},
          {safe.x / s, (screen.height - safe.bottom()) / s},
          {safe.right() / s, (screen.height - safe.y) / s},
          0,
          screen.height,
          s,
          s};
}

bool Stretches(const Rect* r) { return !r || (r->anchorMin == Vector2{0, 0} && r->anchorMax == Vector2{1, 1}); }

// A child's rectangle inside the span min..max of its parent, and its pivot.
struct Placed {
  Vector2 min, max, pivot;
};

Placed Place(Vector2 min, Vector2 max, const Rect* r, const Vector3& lp) {
  const Vector2 parentSize = max - min;
  Vector2 aMin = min, aMax = max, pivot{0.5f, 0.5f}, offset, sizeDelta;
  if (r) {
    aMin = min + Vector2::Scale(parentSize, r->anchorMin);
    aMax = min + Vector2::Scale(parentSize, r->anchorMax);
    pivot = r->pivot;
    offset = r->anchoredPosition;
    sizeDelta = r->sizeDelta;
  }
  const Vector2 size = (aMax - aMin) + sizeDelta;
  const Vector2 pivotPos = aMin + Vector2::Scale(aMax - aMin, pivot) + offset + Vector2{lp.x, lp.y};
  const Vector2 low = pivotPos - Vector2::Scale(size, pivot);
  return {low, low + size, pivotPos};
}

Frame ChildFrame(const Frame& parent, const GameObject& child) {
  const Rect* r = child.GetComponent<Rect>();
  const Vector3 lp = child.transform().localPosition();
  const Vector3 ls = child.transform().localScale();
  const Placed safe = Place(parent.safeMin, parent.safeMax, r, lp);
  const Placed full = Stretches(r) ? Place(parent.min, parent.max, r, lp) : safe;
  Frame f;
  f.min = full.min;
  f.max = full.max;
  f.safeMin = safe.min;
  f.safeMax = safe.max;
  // Scale about the pivot: parent coordinate = pivot + (p - pivot) * scale.
  f.sx = parent.sx * ls.x;
  f.sy = parent.sy * ls.y;
  f.ox = parent.ox + parent.sx * safe.pivot.x * (1 - ls.x);
  f.oy = parent.oy - parent.sy * safe.pivot.y * (1 - ls.y);
  return f;
}

void Visit(const Frame& frame, GameObject& object, const std::function<void(const WidgetVisit&)>& visit) {
  visit({&object, frame.Screen(), std::fabs(frame.sy)});
  for (Transform* t : object.transform().children()) {
    GameObject& child = t->gameObject();
    if (!child.activeInHierarchy()) continue;
    if (const Canvas* nested = child.GetComponent<Canvas>(); nested && !nested->enabled()) continue;
    Visit(ChildFrame(frame, child), child, visit);
  }
}

}  // namespace

Canvas* FindCanvas(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

bool InEnabledCanvases(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>(); c && !c->enabled()) return false;
  return true;
}

std::optional<ScreenRect> LayoutRect(const GameObject& object, ScreenSize screen) {
  std::vector<const GameObject*> chain;  // object up to (not including) its root canvas
  const Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    chain.push_back(&t->gameObject());
  }
  if (!root) return std::nullopt;
  while (chain.back() != &root->gameObject()) chain.pop_back();
  chain.pop_back();
  Frame f = RootFrame(*root, screen);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = ChildFrame(f, **it);
  return f.Screen();
}

std::vector<Canvas*> CanvasesInDrawOrder(const Engine& engine) {
  std::vector<Canvas*> out;
  for (Canvas* c : engine.FindObjectsOfType<Canvas>()) {
    const Transform* parent = c->transform().parent();
    if (parent && FindCanvas(parent->gameObject())) continue;
    if (c->enabled()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void VisitWidgets(const Canvas& canvas, ScreenSize screen, const std::function<void(const WidgetVisit&)>& visit) {
  if (!canvas.gameObject().activeInHierarchy()) return;
  Visit(RootFrame(canvas, screen), canvas.gameObject(), visit);
}

}  // namespace engine
