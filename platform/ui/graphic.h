// Widgets that draw: text, images (sprite or plain colour, with fill) and
// raw images (a texture set at run time, e.g. a downloaded icon).
#pragma once

#include <string>

#include "platform/engine/class_db.h"
#include "platform/media/texture_library.h"
#include "platform/ui/named_enum.h"

namespace engine {

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;  // blocks and receives pointer input

  static void Bind(ClassBuilder<Graphic>& c) {
    c.field("color", &Graphic::color, "colour or tint");
    c.field("raycastTarget", &Graphic::raycastTarget, "takes pointer input");
  }
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

inline constexpr EnumNames<TextAnchor, 9> kTextAnchorNames{{{
    {"UpperLeft", TextAnchor::UpperLeft},
    {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},
    {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
}}};

template <>
struct FieldTraits<TextAnchor> : NamedEnumTraits<TextAnchor, kTextAnchorNames> {};

enum class FontStyle { Normal, Bold };

inline constexpr EnumNames<FontStyle, 2> kFontStyleNames{{{{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}}}};

template <>
struct FieldTraits<FontStyle> : NamedEnumTraits<FontStyle, kFontStyleNames> {};

class Text : public Graphic {
 public:
  Text() { color = Color::black(); }
  std::string text;
  int fontSize = 24;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  bool wrap = true;  // break lines at the rectangle's width

  static void Bind(ClassBuilder<Text>& c) {
    c.field("text", &Text::text, "the string shown");
    c.field("fontSize", &Text::fontSize, "size in canvas units");
    c.field("alignment", &Text::alignment, "UpperLeft .. LowerRight");
    c.field("fontStyle", &Text::fontStyle, "Normal or Bold");
    c.field("wrap", &Text::wrap, "break lines at the width");
  }
};

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial360 };

inline constexpr EnumNames<ImageType, 3> kImageTypeNames{
    {{{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}, {"Sliced", ImageType::Sliced}}}};
inline constexpr EnumNames<FillMethod, 3> kFillMethodNames{{{
    {"Horizontal", FillMethod::Horizontal},
    {"Vertical", FillMethod::Vertical},
    {"Radial360", FillMethod::Radial360},
}}};

template <>
struct FieldTraits<ImageType> : NamedEnumTraits<ImageType, kImageTypeNames> {};
template <>
struct FieldTraits<FillMethod> : NamedEnumTraits<FillMethod, kFillMethodNames> {};

// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left. A Sliced image keeps `border`
// sprite pixels at each edge unstretched (nine-slice), drawn at
// 1 / pixelsPerUnitMultiplier canvas units per sprite pixel; a Horizontal or
// Vertical Filled image with a border draws its sprite that way over the
// filled part (a bar whose rounded ends keep their shape).
class Image : public Graphic {
 public:
  TextureRef sprite;  // null: a plain colour rectangle
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;         // 0..1, used when type is Filled (clamped when drawn)
  bool fillClockwise = true;    // Radial360 direction
  bool preserveAspect = false;  // fit the sprite inside the rectangle
  float border = 0;                   // Sliced: sprite pixels kept at each edge
  float pixelsPerUnitMultiplier = 1;  // Sliced: sprite pixels per canvas unit

  float clampedFill() const { return Mathf::Clamp01(fillAmount); }

  static void Bind(ClassBuilder<Image>& c) {
    c.field("sprite", &Image::sprite, "texture name under assets/textures, or empty");
    c.field("type", &Image::type, "Simple, Filled or Sliced");
    c.field("fillMethod", &Image::fillMethod, "Horizontal, Vertical or Radial360");
    c.field("fillOrigin", &Image::fillOrigin, "edge the fill starts from");
    c.field("fillAmount", &Image::fillAmount, "0..1 filled part");
    c.field("fillClockwise", &Image::fillClockwise, "radial direction");
    c.field("preserveAspect", &Image::preserveAspect, "keep the sprite's aspect ratio");
    c.field("border", &Image::border, "Sliced: sprite pixels kept at each edge");
    c.field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier, "Sliced: sprite pixels per canvas unit");
  }
};

class RawImage : public Graphic {
 public:
  TextureRef texture;  // null draws nothing but the colour

  static void Bind(ClassBuilder<RawImage>& c) {
    c.field("texture", &RawImage::texture, "texture name, or set at run time");
  }
};

}  // namespace engine
