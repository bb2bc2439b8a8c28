// A small RGBA canvas with anti-aliased shapes (coverage from signed
// distances) and text from a TrueType font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace house_art {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

Rgba Hex(uint32_t rgb, float alpha = 1);
Rgba Mix(Rgba a, Rgba b, float t);

class Font;

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }

  void VerticalGradient(Rgba top, Rgba bottom);
  void Glow(float cx, float cy, float radius, Rgba color);
  void RoundRect(float cx, float cy, float halfW, float halfH, float radius, Rgba color);
  void Circle(float cx, float cy, float radius, Rgba color);
  void Ring(float cx, float cy, float radius, float thickness, Rgba color);
  void Capsule(float ax, float ay, float bx, float by, float radius, Rgba color);
  // Text centred on (cx, baseline y) at a pixel height.
  void Text(const Font& font, const std::string& utf8, float cx, float baseline, float pixelHeight, Rgba color);
  // Everything outside a rounded square becomes transparent (app icons).
  void ClipRoundSquare(float radius);

  bool WritePng(const std::string& file) const;
  bool WriteJpeg(const std::string& file, int quality) const;

 private:
  template <class Distance>
  void Fill(float x0, float y0, float x1, float y1, Rgba color, Distance&& distance);
  void Blend(int x, int y, Rgba color, float coverage);
  std::vector<uint8_t> Bytes(int channels) const;

  int width_, height_;
  std::vector<Rgba> pixels_;
};

class Font {
 public:
  explicit Font(const std::string& ttfFile);
  bool ok() const { return !data_.empty(); }
  const std::vector<unsigned char>& data() const { return data_; }

 private:
  std::vector<unsigned char> data_;
};

}  // namespace house_art
