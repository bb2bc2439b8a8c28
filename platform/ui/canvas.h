// A canvas: the root of a screen of widgets. Root canvases are drawn over
// the world in sortingOrder (then scene order); a disabled canvas is neither
// drawn nor clickable.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/ui/named_enum.h"
#include "platform/ui/vector2.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

inline constexpr EnumNames<CanvasScaleMode, 2> kCanvasScaleModeNames{{{
    {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
    {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize},
}}};

template <>
struct FieldTraits<CanvasScaleMode> : NamedEnumTraits<CanvasScaleMode, kCanvasScaleModeNames> {};

class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1;                   // pixels per canvas unit for ConstantPixelSize
  Vector2 referenceResolution{1280, 720};  // canvas units the screen spans for ScaleWithScreenSize
  float matchWidthOrHeight = 0.5f;         // 0 fits the width, 1 the height, between blends

  // Pixels per canvas unit on a screen of the given size.
  float ScaleFor(float screenWidth, float screenHeight) const;

  static void Bind(ClassBuilder<Canvas>& c) {
    c.field("sortingOrder", &Canvas::sortingOrder, "draw order among canvases, higher on top");
    c.field("scaleMode", &Canvas::scaleMode, "ConstantPixelSize or ScaleWithScreenSize");
    c.field("scaleFactor", &Canvas::scaleFactor, "pixels per unit for ConstantPixelSize");
    c.field("referenceResolution", &Canvas::referenceResolution, "design resolution for ScaleWithScreenSize");
    c.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, "0 width .. 1 height");
  }
};

}  // namespace engine
