#include "platform/render/gl/ui_drawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/media/texture_library.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image_fill.h"
#include "platform/ui/image_slice.h"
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

// A nine-sliced sprite over `box`: corners keep their shape at any size.
void Sliced(ImDrawList& dl, GLuint tex, const Texture& t, const ScreenRect& box, float border, float pixelScale,
            ImU32 col) {
  for (const SlicePiece& p : SlicePieces(box, t.width, t.height, border, pixelScale)) {
    if (p.screen.width <= 0 || p.screen.height <= 0) continue;
    dl.AddImage(TexId(tex), ImVec2(p.screen.x, p.screen.y), ImVec2(p.screen.right(), p.screen.bottom()),
                ImVec2(p.u0, p.v0), ImVec2(p.u1, p.v1), col);
  }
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
  const ImU32 outline = ToU32({0.02f, 0.03f, 0.06f, c.a * 0.55f});
  const float off = std::max(1.0f, size * 0.05f);
  // Bold light text (titles, button labels) gets a dark outline so it reads on any background.
  const bool outlined = light && t.fontStyle == FontStyle::Bold && size >= 18;
  const float ring = std::max(1.0f, size * 0.035f);
  for (const auto& [b, e] : lines) {
    const float w = font->CalcTextSizeA(size, FLT_MAX, 0, b, e).x;
    const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.right() - w;
    const ImVec2 pos(std::round(x), std::round(y + (lineHeight - size) / 2));
    if (light) dl.AddText(font, size, ImVec2(pos.x + off, pos.y + off), shadow, b, e);
    if (outlined)
      for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        dl.AddText(font, size, ImVec2(pos.x + dx * ring, pos.y + dy * ring), outline, b, e);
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

void UiDrawer::DrawSlider(Engine& engine, const Slider& s, const ScreenRect& r, ImDrawList& dl) {
  const float t = s.normalizedValue();
  ScreenRect f = r;
  switch (s.direction) {
    case SliderDirection::LeftToRight:
      f.width = r.width * t;
      break;
    case SliderDirection::RightToLeft:
      f.x = r.right() - r.width * t;
      f.width = r.width * t;
      break;
    case SliderDirection::BottomToTop:
      f.y = r.bottom() - r.height * t;
      f.height = r.height * t;
      break;
    case SliderDirection::TopToBottom:
      f.height = r.height * t;
      break;
  }
  // A dark trough and a glossy fill inset in it; flat rounded bars without the skins.
  const GLuint track = textures_.ForName(engine, "ui/track", TextureUse::Widget),
              fill = textures_.ForName(engine, "ui/fill", TextureUse::Widget);
  const float round = std::min(r.width, r.height) * 0.5f;
  const Color back = s.backgroundColor;
  if (track) {
    const Texture& tt = *TextureLibrary::Of(engine).Get("ui/track");
    Sliced(dl, track, tt, r, tt.height / 2.0f, std::min(r.width, r.height) / tt.height, ToU32(back));
  } else {
    dl.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.right(), r.bottom()), ToU32(back), round);
  }
  if (t <= 0) return;
  const float inset = std::max(1.0f, std::min(r.width, r.height) * 0.12f);
  ScreenRect in = {f.x + inset, f.y + inset, f.width - 2 * inset, f.height - 2 * inset};
  if (in.width <= 0 || in.height <= 0) return;
  if (fill) {
    const Texture& ft = *TextureLibrary::Of(engine).Get("ui/fill");
    Sliced(dl, fill, ft, in, ft.height / 2.0f, std::min(in.width, in.height) / ft.height, ToU32(s.fillColor));
  } else {
    dl.AddRectFilled(ImVec2(in.x, in.y), ImVec2(in.right(), in.bottom()), ToU32(s.fillColor), round);
  }
}

UiStats UiDrawer::Draw(Engine& engine, ScreenSize screen, const std::optional<OpaqueCover>& cover) {
  UiStats stats;
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  bool hidden = cover.has_value();  // widgets before the cover are hidden by it
  clearedCover_ = cover ? cover->object : nullptr;
  for (Canvas* canvas : CanvasesInDrawOrder(engine)) {
    if (hidden && canvas != cover->canvas) continue;
    VisitWidgets(*canvas, screen, [&](const WidgetVisit& w) {
      if (hidden && w.object != cover->object) return;
      hidden = false;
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

  if (const Slider* s = o.GetComponent<Slider>(); s && s->enabled() && !s->fillRect) DrawSlider(engine, *s, r, dl);

  for (const auto& c : o.components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (!g || !g->enabled() || g->color.a <= 0) continue;
    if (const auto* text = dynamic_cast<const Text*>(g)) {
      DrawText(dl, text->fontStyle == FontStyle::Bold ? bold_ : regular_, *text, r, w.scale);
    } else if (const auto* image = dynamic_cast<const Image*>(g)) {
      if (&o == clearedCover_) continue;  // the frame was cleared to its colour
      Color tint = button ? ButtonTint(image->color, *button, pressed) : image->color;
      const GLuint tex = textures_.For(image->sprite, TextureUse::Widget);
      const ScreenRect box = (tex && image->preserveAspect) ? FitAspect(r, *image->sprite) : r;
      const ImVec2 b0(box.x, box.y), b1(box.right(), box.bottom());
      if (held && pressed) tint = {tint.r * 0.75f, tint.g * 0.75f, tint.b * 0.75f, tint.a};
      if (raised && !pressed && tint.a > 0.3f) {  // a soft drop shadow lifts buttons off the panel
        const float drop = std::max(2.0f, 5 * w.scale);
        // An opaque button hides its shadow but for the band along its lower
        // edge and corners, so only that band is filled.
        const bool opaque = tint.a >= 0.99f;
        if (opaque) dl.PushClipRect(ImVec2(b0.x, std::max(b0.y, b1.y - (b1.y - b0.y) * 0.5f)), ImVec2(b1.x, b1.y + drop), true);
        dl.AddRectFilled(ImVec2(b0.x, b0.y + drop), ImVec2(b1.x, b1.y + drop), ToU32({0, 0, 0, 0.28f * tint.a}),
                         rounding);
        if (opaque) dl.PopClipRect();
      }
      if (image->type == ImageType::Sliced && tex) {
        Sliced(dl, tex, *image->sprite, box, image->border, w.scale / std::max(image->pixelsPerUnitMultiplier, 1e-3f),
               ToU32(tint));
      } else if (image->type == ImageType::Filled && tex && image->border > 0 &&
                 image->fillMethod != FillMethod::Radial360) {
        if (image->clampedFill() > 0)
          Sliced(dl, tex, *image->sprite, FilledPart(*image, box), image->border,
                 w.scale / std::max(image->pixelsPerUnitMultiplier, 1e-3f), ToU32(tint));
      } else if (image->type == ImageType::Filled && image->clampedFill() < 1) {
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
      if (const GLuint tex = textures_.For(raw->texture, TextureUse::Widget))
        dl.AddImageRounded(TexId(tex), p0, p1, ImVec2(0, 0), ImVec2(1, 1), ToU32(raw->color), rounding);
      else
        dl.AddRectFilled(p0, p1, ToU32(raw->color), rounding);
    }
  }
}

}  // namespace engine::gl
