// Widget layout: the screen rectangle of every widget, from its Rect chain
// up to its canvas, for a screen size in pixels. Screen rectangles have their
// origin at the top left with y down, like window pixels. Drawing, pointer
// input and tests all use these functions.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"

namespace engine {

struct ScreenSize {
  float width = 1280;
  float height = 720;
};

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;  // pixels, top left origin
  float right() const { return x + width; }
  float bottom() const { return y + height; }
  bool Contains(float px, float py) const { return px >= x && px < right() && py >= y && py < bottom(); }
  bool operator==(const ScreenRect&) const = default;
};

// The nearest canvas on the object or its ancestors; null when not under one.
Canvas* FindCanvas(const GameObject& object);
// True when every canvas on the object's ancestor chain is enabled.
bool InEnabledCanvases(const GameObject& object);

// The object's screen rectangle; nullopt when it is not under a canvas.
std::optional<ScreenRect> LayoutRect(const GameObject& object, ScreenSize screen);

// Root canvases (no canvas above them) that are drawn: active and enabled,
// by sortingOrder, then scene order.
std::vector<Canvas*> CanvasesInDrawOrder(const Engine& engine);

struct WidgetVisit {
  GameObject* object;
  ScreenRect rect;
  float scale;  // pixels per canvas unit here (canvas scale times local scales), for font sizes
};

// Visits the canvas's object and its active descendants in drawing order
// (a parent before its children, siblings in order), skipping the subtrees
// of disabled nested canvases.
void VisitWidgets(const Canvas& canvas, ScreenSize screen, const std::function<void(const WidgetVisit&)>& visit);

}  // namespace engine
