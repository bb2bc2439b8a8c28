// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1; the
// back and elastic curves overshoot in between).
#pragma once

#include <string_view>

#include "platform/engine/class_db.h"

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

float Evaluate(Ease ease, float t);

// "InOutBack", "easeInOutBack", "ease-in-out-back" (any case) all name
// Ease::InOutBack; false when the text names no curve.
bool ParseEase(std::string_view text, Ease* out);
const char* EaseName(Ease ease);  // "InOutBack"

template <>
struct FieldTraits<Ease> {
  static constexpr const char* kName = "Ease";
  // A curve name (see ParseEase) or its number.
  static void FromJson(Ease& v, const FieldSource& s);
};

}  // namespace engine
