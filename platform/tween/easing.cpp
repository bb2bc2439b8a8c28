#include "platform/tween/easing.h"

#include <cctype>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out from an "in" curve: the first half eases in, the second mirrors it.
template <class F>
float InOut(F in, float t) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

const char* const kNames[kEaseCount] = {
    "Linear",    "InQuad",    "OutQuad",    "InOutQuad",    "InCubic",   "OutCubic",  "InOutCubic",
    "InQuart",   "OutQuart",  "InOutQuart", "InSine",       "OutSine",   "InOutSine", "InExpo",
    "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",      "InOutCirc", "InBack",    "OutBack",
    "InOutBack", "InElastic", "OutElastic", "InOutElastic", "InBounce",  "OutBounce", "InOutBounce",
};

std::string Key(std::string_view text) {
  std::string k;
  for (char c : text)
    if (std::isalnum(static_cast<unsigned char>(c)))
      k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (k.rfind("ease", 0) == 0 && k.size() > 4) k.erase(0, 4);
  return k;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  auto quad = [](float x) { return x * x; };
  auto cubic = [](float x) { return x * x * x; };
  auto quart = [](float x) { return x * x * x * x; };
  auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
  auto expo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); };
  auto circ = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
  auto back = [](float x) { return x * x * ((kBack + 1) * x - kBack); };
  auto elastic = [](float x) {
    if (x <= 0) return 0.0f;
    if (x >= 1) return 1.0f;
    return -std::pow(2.0f, 10 * x - 10) * std::sin((10 * x - 10.75f) * (2 * kPi / 3));
  };
  auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
  auto out = [t](auto in) { return 1 - in(1 - t); };
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return quad(t);
    case Ease::OutQuad:
      return out(quad);
    case Ease::InOutQuad:
      return InOut(quad, t);
    case Ease::InCubic:
      return cubic(t);
    case Ease::OutCubic:
      return out(cubic);
    case Ease::InOutCubic:
      return InOut(cubic, t);
    case Ease::InQuart:
      return quart(t);
    case Ease::OutQuart:
      return out(quart);
    case Ease::InOutQuart:
      return InOut(quart, t);
    case Ease::InSine:
      return sine(t);
    case Ease::OutSine:
      return out(sine);
    case Ease::InOutSine:
      return InOut(sine, t);
    case Ease::InExpo:
      return expo(t);
    case Ease::OutExpo:
      return out(expo);
    case Ease::InOutExpo:
      return InOut(expo, t);
    case Ease::InCirc:
      return circ(t);
    case Ease::OutCirc:
      return out(circ);
    case Ease::InOutCirc:
      return InOut(circ, t);
    case Ease::InBack:
      return back(t);
    case Ease::OutBack:
      return out(back);
    case Ease::InOutBack: {
      // The in-out back curve uses a stronger overshoot on each half.
      constexpr float s = kBack * 1.525f;
      auto b = [](float x) { return x * x * ((s + 1) * x - s); };
      return InOut(b, t);
    }
    case Ease::InElastic:
      return elastic(t);
    case Ease::OutElastic:
      return out(elastic);
    case Ease::InOutElastic:
      return InOut(elastic, t);
    case Ease::InBounce:
      return bounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(bounce, t);
  }
  return t;
}

const char* EaseName(Ease ease) {
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "?";
}

bool ParseEase(std::string_view text, Ease* out) {
  const std::string k = Key(text);
  for (int i = 0; i < kEaseCount; ++i)
    if (Key(kNames[i]) == k) {
      *out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

void FieldTraits<Ease>::FromJson(Ease& v, const FieldSource& s) {
  if (s.IsNumber()) {
    const int i = s.AsInt();
    if (i < 0 || i >= kEaseCount) s.Fail("easing curve " + std::to_string(i) + " is out of range");
    v = static_cast<Ease>(i);
    return;
  }
  if (!ParseEase(s.AsString(), &v)) s.Fail("unknown easing curve '" + s.AsString() + "'");
}

}  // namespace engine
