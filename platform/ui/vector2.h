// Two-component vectors for the widget layout (canvas units, y up).
#pragma once

#include "platform/engine/class_db.h"

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vector2&) const = default;
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};

// [x, y] in scene data (a third number is ignored).
template <>
struct FieldTraits<Vector2> {
  static constexpr const char* kName = "Vector2";
  static void FromJson(Vector2& v, const FieldSource& s) {
    if (!s.IsArray() || s.Size() < 2 || s.Size() > 3) s.Fail("expected [x, y]");
    v = {s.At(0).AsFloat(), s.At(1).AsFloat()};
  }
};

}  // namespace engine
