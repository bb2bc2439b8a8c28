// A slider: a value between minValue and maxValue, shown as a bar. With a
// fillRect set it drives that child's right (or top) anchor like common
// engines do; without one the window draws a track and a fill itself.
#pragma once

#include "platform/engine/events.h"
#include "platform/ui/named_enum.h"
#include "platform/ui/rect.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline constexpr EnumNames<SliderDirection, 4> kSliderDirectionNames{{{
    {"LeftToRight", SliderDirection::LeftToRight},
    {"RightToLeft", SliderDirection::RightToLeft},
    {"BottomToTop", SliderDirection::BottomToTop},
    {"TopToBottom", SliderDirection::TopToBottom},
}}};

template <>
struct FieldTraits<SliderDirection> : NamedEnumTraits<SliderDirection, kSliderDirectionNames> {};

class Slider : public Behaviour {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;  // can be dragged in the window
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<Rect> fillRect;                               // optional fill child whose anchors follow the value
  Color backgroundColor{0.1f, 0.1f, 0.12f, 0.85f};  // drawn track when there is no fillRect
  Color fillColor{0.25f, 0.8f, 0.35f, 1};
  BindableEvent onValueChanged;  // raised when SetValue changes the value

  // The value clamped to the range (and rounded for wholeNumbers).
  float value() const { return Constrain(value_); }
  // Sets the value; raises onValueChanged when it changes.
  void SetValue(float v);
  // Sets the value without raising onValueChanged (scene data does this).
  void SetValueWithoutNotify(float v);
  // 0..1 position of the value in the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }

  void OnEnable() override { UpdateFill(); }
  void LateUpdate() override { UpdateFill(); }

  static void Bind(ClassBuilder<Slider>& c) {
    c.property("value", &Slider::SetValueWithoutNotify, "starting value");
    c.field("minValue", &Slider::minValue, "lowest value");
    c.field("maxValue", &Slider::maxValue, "highest value");
    c.field("wholeNumbers", &Slider::wholeNumbers, "round the value to integers");
    c.field("interactable", &Slider::interactable, "can be dragged");
    c.field("direction", &Slider::direction, "LeftToRight, RightToLeft, BottomToTop or TopToBottom");
    c.field("fillRect", &Slider::fillRect, "fill child driven by the value");
    c.field("backgroundColor", &Slider::backgroundColor, "track colour when drawn by itself");
    c.field("fillColor", &Slider::fillColor, "fill colour when drawn by itself");
    c.field("onValueChanged", &Slider::onValueChanged, "calls made when the value changes");
    c.op("SetValue", &Slider::SetValue, "sets the value");
  }

 private:
  float Constrain(float v) const;
  void UpdateFill();
  float value_ = 0;
};

}  // namespace engine
