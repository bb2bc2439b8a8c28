#include "platform/render/gl/ui_drawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image_fill.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_pointer.h"

namespace engine::gl {

namespace {

constexpr float kFontPixels = 64;  // atlas size; text is scaled from it

ImU32 ToU32(Color c) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)));
}

ImTextureID TexId(GLuint id) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)); }

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A button's look for its state: darker while pressed, greyed when it takes no clicks.
Color ButtonTint(Color c, const Button& b, bool pressed) {
  if (!b.AcceptsClicks()) {
    const float grey = (c.r + c.g + c.b) / 3;
    return {(c.r + grey) / 2 * 0.8f, (c.g + grey) / 2 * 0.8f, (c.b + grey) / 2 * 0.8f, c.a * 0.6f};
  }
  return pressed ? Scaled(c, 0.78f) : c;
}

ScreenRect FitAspect(const ScreenRect& r, const Texture& t) {
  const float ta = static_cast<float>(t.width) / std::max(1, t.height), ra = r.width / std::max(r.height, 1e-3f);
  if (ta > ra) {
    const float h = r.width / ta;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
  }
  const float w = r.height * ta;
  return {r.x + (r.width - w) / 2, r.y, w, r.height};
}

// A triangle fan, textured over `uvRect` (or plain with the white pixel).
void Fan(ImDrawList& dl, const std::vector<ScreenPoint>& fan, ImU32 col, ImTextureID tex, const ScreenRect& uvRect) {
  if (fan.size() < 3) return;
  const bool textured = tex != nullptr;
  if (textured) dl.PushTextureID(tex);
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  const int n = static_cast<int>(fan.size());
  dl.PrimReserve((n - 2) * 3, n);
  const auto base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
  for (const ScreenPoint& p : fan) {
    const ImVec2 uv = textured ? ImVec2((p.x - uvRect.x) / uvRect.width, (p.y - uvRect.y) / uvRect.height) : white;
    dl.PrimWriteVtx(ImVec2(p.x, p.y), uv, col);
  }
  for (int i = 1; i + 1 < n; ++i) {
    dl.PrimWriteIdx(base);
    dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
  if (textured) dl.PopTextureID();
}

void DrawText(ImDrawList& dl, ImFont* font, const Text& t, const ScreenRect& r, float scale) {
  if (t.text.empty() || !font) return;
  const float size = std::max(1.0f, t.fontSize * scale);
  const float wrap = t.wrap ? std::max(r.width, size) : 0.0f;
  // Split into lines (explicit breaks and word wrap) so each line can be aligned.
  std::vector<std::pair<const char*, const char*>> lines;
  const char* s = t.text.c_str();
  const char* end = s + t.text.size();
  while (s < end) {
    const char* nl = std::find(s, end, '\n');
    const char* lineEnd = nl;
    if (wrap > 0) {
      const char* cut = font->CalcWordWrapPositionA(size / font->FontSize, s, nl, wrap);
      if (cut > s && cut < nl) lineEnd = cut;
    }
    lines.emplace_back(s, lineEnd);
    s = lineEnd == nl ? nl + 1 : lineEnd;
    while (s < end && lineEnd != nl && *s == ' ') ++s;
  }
  if (!t.text.empty() && t.text.back() == '\n') lines.emplace_back(end, end);
  const float lineHeight = size * 1.15f;
  const float total = lineHeight * lines.size();
  const int a = static_cast<int>(t.alignment);
  const int column = a % 3, row = a / 3;
  float y = row == 0 ? r.y : row == 1 ? r.y + (r.height - total) / 2 : r.bottom() - total;
  const Color c = t.color;
  const bool light = (c.r * 0.3f + c.g * 0.59f + c.b * 0.11f) > 0.6f;
  const ImU32 col = ToU32(c);
  const ImU32 shadow = ToU32({0, 0, 0, c.a * 0.45f});
  const float off = std::max(1.0f, size * 0.05f);
  for (const auto& [b, e] : lines) {
    const float w = font->CalcTextSizeA(size, FLT_MAX, 0, b, e).x;
    const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.right() - w;
    const ImVec2 pos(std::round(x), std::round(y + (lineHeight - size) / 2));
    if (light) dl.AddText(font, size, ImVec2(pos.x + off, pos.y + off), shadow, b, e);
    dl.AddText(font, size, pos, col, b, e);
    y += lineHeight;
  }
}

}  // namespace

void UiDrawer::LoadFonts(Engine& engine, const std::vector<std::filesystem::path>& folders) {
  ImGuiIO& io = ImGui::GetIO();
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  for (const auto& dir : folders) {
    const auto regular = dir / "DejaVuSans.ttf", bold = dir / "DejaVuSans-Bold.ttf";
    if (!std::filesystem::exists(regular)) continue;
    regular_ = io.Fonts->AddFontFromFileTTF(regular.c_str(), kFontPixels, &config);
    if (std::filesystem::exists(bold)) bold_ = io.Fonts->AddFontFromFileTTF(bold.c_str(), kFontPixels, &config);
    if (regular_) break;
  }
  if (!regular_) {
    engine.log().LogWarning("no DejaVuSans.ttf found; using the built-in font");
    regular_ = io.Fonts->AddFontDefault();
  }
  if (!bold_) bold_ = regular_;
}

UiStats UiDrawer::Draw(Engine& engine, ScreenSize screen) {
  UiStats stats;
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  for (Canvas* canvas : CanvasesInDrawOrder(engine)) {
    VisitWidgets(*canvas, screen, [&](const WidgetVisit& w) {
      DrawObject(engine, w, dl);
      ++stats.widgets;
    });
  }
  return stats;
}

void UiDrawer::DrawObject(Engine& engine, const WidgetVisit& w, ImDrawList& dl) {
  const GameObject& o = *w.object;
  const ScreenRect& r = w.rect;
  if (r.width <= 0 || r.height <= 0) return;
  const Button* button = o.GetComponent<Button>();
  if (button && !button->enabled()) button = nullptr;
  // Press-held controls (the driving pedals and arrows) look like buttons too.
  bool held = false;
  for (const auto& c : o.components())
    if (const auto* b = dynamic_cast<const Behaviour*>(c.get()); b && b->enabled() && dynamic_cast<const PointerPressHandler*>(b))
      held = true;
  const bool pressed = (button || held) && router_.IsPressed(o);
  const bool raised = button || held;
  const ImVec2 p0(r.x, r.y), p1(r.right(), r.bottom());
  const float rounding = raised ? std::min(std::min(r.width, r.height) * 0.3f, 28 * w.scale) : 0.0f;

  if (const Slider* s = o.GetComponent<Slider>(); s && s->enabled() && !s->fillRect) {
    const float round = std::min(r.width, r.height) * 0.5f;
    dl.AddRectFilled(p0, p1, ToU32(s->backgroundColor), round);
    const float t = s->normalizedValue();
    ImVec2 f0 = p0, f1 = p1;
    switch (s->direction) {
      case SliderDirection::LeftToRight:
        f1.x = r.x + r.width * t;
        break;
      case SliderDirection::RightToLeft:
        f0.x = r.right() - r.width * t;
        break;
      case SliderDirection::BottomToTop:
        f0.y = r.bottom() - r.height * t;
        break;
      case SliderDirection::TopToBottom:
        f1.y = r.y + r.height * t;
        break;
    }
    if (t > 0) dl.AddRectFilled(f0, f1, ToU32(s->fillColor), round);
  }

  for (const auto& c : o.components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (!g || !g->enabled() || g->color.a <= 0) continue;
    if (const auto* text = dynamic_cast<const Text*>(g)) {
      DrawText(dl, text->fontStyle == FontStyle::Bold ? bold_ : regular_, *text, r, w.scale);
    } else if (const auto* image = dynamic_cast<const Image*>(g)) {
      Color tint = button ? ButtonTint(image->color, *button, pressed) : image->color;
      const GLuint tex = textures_.For(image->sprite);
      const ScreenRect box = (tex && image->preserveAspect) ? FitAspect(r, *image->sprite) : r;
      const ImVec2 b0(box.x, box.y), b1(box.right(), box.bottom());
      if (held && pressed) tint = {tint.r * 0.75f, tint.g * 0.75f, tint.b * 0.75f, tint.a};
      if (raised && !pressed && tint.a > 0.3f) {  // a soft drop shadow lifts buttons off the panel
        const float drop = std::max(2.0f, 5 * w.scale);
        dl.AddRectFilled(ImVec2(b0.x, b0.y + drop), ImVec2(b1.x, b1.y + drop), ToU32({0, 0, 0, 0.28f * tint.a}),
                         rounding);
      }
      if (image->type == ImageType::Filled && image->clampedFill() < 1) {
        Fan(dl, FillFan(*image, box), ToU32(tint), tex ? TexId(tex) : nullptr, box);
      } else if (tex) {
        dl.AddImageRounded(TexId(tex), b0, b1, ImVec2(0, 0), ImVec2(1, 1), ToU32(tint), rounding);
      } else {
        dl.AddRectFilled(b0, b1, ToU32(tint), rounding);
        if (raised) {  // a light top edge gives the flat colour some depth
          dl.AddRectFilled(b0, ImVec2(b1.x, b0.y + (b1.y - b0.y) * 0.45f), ToU32({1, 1, 1, 0.12f * tint.a}), rounding,
                           ImDrawFlags_RoundCornersTop);
        }
      }
    } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
      if (const GLuint tex = textures_.For(raw->texture))
        dl.AddImageRounded(TexId(tex), p0, p1, ImVec2(0, 0), ImVec2(1, 1), ToU32(raw->color), rounding);
      else
        dl.AddRectFilled(p0, p1, ToU32(raw->color), rounding);
    }
  }
}

}  // namespace engine::gl
