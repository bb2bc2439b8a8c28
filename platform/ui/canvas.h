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

// How ScaleWithScreenSize fits the reference resolution to the screen:
// Expand shows at least the whole reference (a layout made for it fits on
// any screen, wider or taller screens add room), Shrink fills the screen
// with part of it, MatchWidthOrHeight blends the two ratios.
enum class CanvasScreenMatch { Expand, Shrink, MatchWidthOrHeight };

inline constexpr EnumNames<CanvasScreenMatch, 3> kCanvasScreenMatchNames{{{
    {"Expand", CanvasScreenMatch::Expand},
    {"Shrink", CanvasScreenMatch::Shrink},
    {"MatchWidthOrHeight", CanvasScreenMatch::MatchWidthOrHeight},
}}};

template <>
struct FieldTraits<CanvasScreenMatch> : NamedEnumTraits<CanvasScreenMatch, kCanvasScreenMatchNames> {};

class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1;                   // pixels per canvas unit for ConstantPixelSize
  Vector2 referenceResolution{1280, 720};  // canvas units the screen spans for ScaleWithScreenSize
  CanvasScreenMatch screenMatchMode = CanvasScreenMatch::Expand;
  float matchWidthOrHeight = 0.5f;  // MatchWidthOrHeight: 0 fits the width, 1 the height, between blends

  // Pixels per canvas unit on a screen (or safe area) of the given size.
  float ScaleFor(float screenWidth, float screenHeight) const;

  static void Bind(ClassBuilder<Canvas>& c) {
    c.field("sortingOrder", &Canvas::sortingOrder, "draw order among canvases, higher on top");
    c.field("scaleMode", &Canvas::scaleMode, "ConstantPixelSize or ScaleWithScreenSize");
    c.field("scaleFactor", &Canvas::scaleFactor, "pixels per unit for ConstantPixelSize");
    c.field("referenceResolution", &Canvas::referenceResolution, "design resolution for ScaleWithScreenSize");
    c.field("screenMatchMode", &Canvas::screenMatchMode, "Expand, Shrink or MatchWidthOrHeight");
    c.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, "MatchWidthOrHeight: 0 width .. 1 height");
  }
};

}  // namespace engine
