// The rectangle of a widget inside its parent's rectangle, in canvas units
// with y up: anchors are fractions of the parent (0,0 bottom left, 1,1 top
// right); the pivot is a fraction of the widget's own size. The object's
// Transform adds to it: localPosition (x, y) offsets the widget like
// anchoredPosition does, localScale (x, y) scales it and its children about
// the pivot. A widget without a Rect fills its parent.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/ui/vector2.h"

namespace engine {

class Rect : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;     // pivot offset from the anchor reference point
  Vector2 sizeDelta{100, 100};  // size added to the anchors' span

  static void Bind(ClassBuilder<Rect>& c) {
    c.field("anchorMin", &Rect::anchorMin, "lower left anchor, fraction of the parent");
    c.field("anchorMax", &Rect::anchorMax, "upper right anchor, fraction of the parent");
    c.field("pivot", &Rect::pivot, "fraction of own size that anchoredPosition places");
    c.field("anchoredPosition", &Rect::anchoredPosition, "pivot offset in canvas units");
    c.field("sizeDelta", &Rect::sizeDelta, "size beyond the anchors' span, canvas units");
  }
};

}  // namespace engine
