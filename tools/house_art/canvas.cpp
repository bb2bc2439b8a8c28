#include "canvas.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace house_art {

Rgba Hex(uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Canvas::Canvas(int width, int height, Rgba fill) : width_(width), height_(height), pixels_(width * height, fill) {}

void Canvas::Blend(int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float a = std::clamp(coverage, 0.0f, 1.0f) * c.a;
  if (a <= 0) return;
  Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
  const float out = a + d.a * (1 - a);
  if (out <= 0) return;
  d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
  d.a = out;
}

template <class Distance>
void Canvas::Fill(float x0, float y0, float x1, float y1, Rgba color, Distance&& distance) {
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
  const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) Blend(x, y, color, 0.5f - distance(x + 0.5f, y + 0.5f));
}

void Canvas::VerticalGradient(Rgba top, Rgba bottom) {
  for (int y = 0; y < height_; ++y) {
    const Rgba c = Mix(top, bottom, static_cast<float>(y) / std::max(1, height_ - 1));
    for (int x = 0; x < width_; ++x) pixels_[static_cast<size_t>(y) * width_ + x] = c;
  }
}

void Canvas::Glow(float cx, float cy, float radius, Rgba color) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
      if (d < 1) Blend(x, y, color, (1 - d) * (1 - d));
    }
}

void Canvas::RoundRect(float cx, float cy, float hw, float hh, float r, Rgba color) {
  r = std::min({r, hw, hh});
  Fill(cx - hw, cy - hh, cx + hw, cy + hh, color, [&](float x, float y) {
    const float qx = std::abs(x - cx) - (hw - r), qy = std::abs(y - cy) - (hh - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  });
}

void Canvas::Circle(float cx, float cy, float radius, Rgba color) {
  Fill(cx - radius, cy - radius, cx + radius, cy + radius, color,
       [&](float x, float y) { return std::hypot(x - cx, y - cy) - radius; });
}

void Canvas::Ring(float cx, float cy, float radius, float thickness, Rgba color) {
  const float outer = radius + thickness / 2;
  Fill(cx - outer, cy - outer, cx + outer, cy + outer, color,
       [&](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - radius) - thickness / 2; });
}

void Canvas::Capsule(float ax, float ay, float bx, float by, float radius, Rgba color) {
  Fill(std::min(ax, bx) - radius, std::min(ay, by) - radius, std::max(ax, bx) + radius, std::max(ay, by) + radius,
       color, [&](float x, float y) {
         const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
         const float len2 = dx * dx + dy * dy;
         const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
         return std::hypot(px - dx * t, py - dy * t) - radius;
       });
}

namespace {

// Decodes one UTF-8 code point, advancing i.
int NextCodepoint(const std::string& s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : 1;
  int cp = c & (0x3f >> extra);
  while (extra-- > 0 && i < s.size()) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
  return cp;
}

}  // namespace

void Canvas::Text(const Font& font, const std::string& utf8, float cx, float baseline, float pixelHeight, Rgba color) {
  stbtt_fontinfo info;
  if (!font.ok() || !stbtt_InitFont(&info, font.data().data(), 0)) return;
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  std::vector<int> codepoints;
  for (size_t i = 0; i < utf8.size();) codepoints.push_back(NextCodepoint(utf8, i));
  float width = 0;
  for (size_t i = 0; i < codepoints.size(); ++i) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, codepoints[i], &advance, &bearing);
    width += advance * scale;
    if (i + 1 < codepoints.size())
      width += stbtt_GetCodepointKernAdvance(&info, codepoints[i], codepoints[i + 1]) * scale;
  }
  float x = cx - width / 2;
  for (size_t i = 0; i < codepoints.size(); ++i) {
    int w = 0, h = 0, ox = 0, oy = 0;
    unsigned char* bitmap = stbtt_GetCodepointBitmap(&info, scale, scale, codepoints[i], &w, &h, &ox, &oy);
    for (int y = 0; y < h; ++y)
      for (int xx = 0; xx < w; ++xx)
        Blend(static_cast<int>(std::lround(x)) + ox + xx, static_cast<int>(std::lround(baseline)) + oy + y, color,
              bitmap[y * w + xx] / 255.0f);
    stbtt_FreeBitmap(bitmap, nullptr);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, codepoints[i], &advance, &bearing);
    x += advance * scale;
    if (i + 1 < codepoints.size()) x += stbtt_GetCodepointKernAdvance(&info, codepoints[i], codepoints[i + 1]) * scale;
  }
}

void Canvas::ClipRoundSquare(float radius) {
  const float hw = width_ / 2.0f, hh = height_ / 2.0f;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float qx = std::abs(x + 0.5f - hw) - (hw - radius), qy = std::abs(y + 0.5f - hh) - (hh - radius);
      const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
      pixels_[static_cast<size_t>(y) * width_ + x].a *= std::clamp(0.5f - d, 0.0f, 1.0f);
    }
}

std::vector<uint8_t> Canvas::Bytes(int channels) const {
  std::vector<uint8_t> out;
  out.reserve(pixels_.size() * channels);
  for (const Rgba& p : pixels_) {
    const float v[4] = {p.r, p.g, p.b, p.a};
    for (int c = 0; c < channels; ++c)
      out.push_back(static_cast<uint8_t>(std::lround(std::clamp(v[c], 0.0f, 1.0f) * 255)));
  }
  return out;
}

bool Canvas::WritePng(const std::string& file) const {
  const auto bytes = Bytes(4);
  return stbi_write_png(file.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

bool Canvas::WriteJpeg(const std::string& file, int quality) const {
  const auto bytes = Bytes(3);
  return stbi_write_jpg(file.c_str(), width_, height_, 3, bytes.data(), quality) != 0;
}

Font::Font(const std::string& ttfFile) {
  std::ifstream in(ttfFile, std::ios::binary);
  data_.assign(std::istreambuf_iterator<char>(in), {});
}

}  // namespace house_art
