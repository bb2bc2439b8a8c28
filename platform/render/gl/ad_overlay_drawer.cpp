#include "platform/render/gl/ad_overlay_drawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/render/gl/ui_drawer.h"
#include "platform/sdk/simulated_ad_mediation.h"
#include "platform/sdk/simulated_consent.h"

namespace engine::gl {

namespace {

using Kind = OverlayTarget::Kind;

constexpr const char* kCloseTitle = "Close this video?";
constexpr const char* kCloseText = "You will lose your reward if you close it before it ends.";
constexpr const char* kConsentTitle = "Your privacy matters";
constexpr const char* kConsentText =
    "We and our partners use data from this device to show you ads and to measure how the game is played. "
    "Tap Agree to accept and continue.";

SimulatedAdMediation* Ads(const Engine& engine) {
  return dynamic_cast<SimulatedAdMediation*>(engine.Service<AdMediation>());
}

SimulatedConsent* VisibleForm(const Engine& engine) {
  auto* consent = dynamic_cast<SimulatedConsent*>(engine.Service<Consent>());
  return consent && consent->FormVisible() ? consent : nullptr;
}

AdOverlayState OverlayOf(const Engine& engine) {
  const SimulatedAdMediation* ads = Ads(engine);
  return ads ? ads->Overlay() : AdOverlayState{};
}

}  // namespace

std::vector<ScreenRect> AdViewCovers(const Engine& engine, ScreenSize screen) {
  std::vector<ScreenRect> covers;
  for (const AdViewOverlay& v : OverlayOf(engine).views) covers.push_back(AdViewRect(v.format, v.position, screen));
  return covers;
}

namespace {

ImU32 Rgba(float r, float g, float b, float a = 1) { return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a)); }

ImU32 Shade(ImU32 c, float k) {
  const ImVec4 v = ImGui::ColorConvertU32ToFloat4(c);
  return Rgba(v.x * k, v.y * k, v.z * k, v.w);
}

// A creative colour per network, so ads from different networks look different.
ImU32 CreativeColour(std::string_view network) {
  static constexpr float kPalette[][3] = {
      {0.31f, 0.35f, 0.89f}, {0.93f, 0.39f, 0.33f}, {0.05f, 0.6f, 0.55f}, {0.95f, 0.6f, 0.1f}, {0.56f, 0.32f, 0.84f}};
  uint32_t h = 2166136261u;  // FNV-1a: the same colour for the same name on every run
  for (const unsigned char c : network) h = (h ^ c) * 16777619u;
  const float* p = kPalette[h % std::size(kPalette)];
  return Rgba(p[0], p[1], p[2]);
}

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded video";
    case AdFormat::AppOpen:
      return "App open";
    case AdFormat::Banner:
      return "Banner";
    case AdFormat::MRec:
      return "MRec";
  }
  return "";
}

ImVec2 Min(const ScreenRect& r) { return {r.x, r.y}; }
ImVec2 Max(const ScreenRect& r) { return {r.right(), r.bottom()}; }

// Text drawn at `size` pixels with its box's middle at `centre`.
void CentredText(ImDrawList& dl, ImFont* font, float size, ImVec2 centre, ImU32 col, std::string_view text) {
  if (!font || text.empty()) return;
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size());
  dl.AddText(font, size, ImVec2(std::round(centre.x - extent.x / 2), std::round(centre.y - extent.y / 2)), col,
             text.data(), text.data() + text.size());
}

ImVec2 Centre(const ScreenRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// A rounded button with a soft drop shadow, darker while pressed.
void Pill(ImDrawList& dl, const ScreenRect& r, ImU32 fill, bool pressed, float dp) {
  const float round = r.height / 2;
  if (!pressed)
    dl.AddRectFilled(ImVec2(r.x, r.y + 2 * dp), ImVec2(r.right(), r.bottom() + 2 * dp), Rgba(0, 0, 0, 0.25f), round);
  dl.AddRectFilled(Min(r), Max(r), pressed ? Shade(fill, 0.8f) : fill, round);
}

// The yellow "Ad" badge every ad carries.
void AdBadge(ImDrawList& dl, ImFont* bold, const ScreenRect& r) {
  dl.AddRectFilled(Min(r), Max(r), Rgba(0.99f, 0.8f, 0.2f), r.height * 0.3f);
  CentredText(dl, bold, r.height * 0.62f, Centre(r), Rgba(0.12f, 0.1f, 0.05f), "Ad");
}

// The card of a placeholder creative: its colour as a soft top-to-bottom gradient.
void Card(ImDrawList& dl, const ScreenRect& r, ImU32 colour, float rounding, bool pressed) {
  const ImVec4 c = ImGui::ColorConvertU32ToFloat4(pressed ? Shade(colour, 0.85f) : colour);
  const ImU32 top = Rgba(c.x + (1 - c.x) * 0.18f, c.y + (1 - c.y) * 0.18f, c.z + (1 - c.z) * 0.18f);
  const ImU32 bottom = Rgba(c.x * 0.88f, c.y * 0.88f, c.z * 0.88f);
  rounding = std::min(rounding, r.height / 2 - 1);
  if (rounding > 0) {  // solid rounded ends around the gradient, which cannot be rounded itself
    dl.AddRectFilled(Min(r), ImVec2(r.right(), r.y + rounding + 1), top, rounding, ImDrawFlags_RoundCornersTop);
    dl.AddRectFilled(ImVec2(r.x, r.bottom() - rounding - 1), Max(r), bottom, rounding, ImDrawFlags_RoundCornersBottom);
  }
  dl.AddRectFilledMultiColor(ImVec2(r.x, r.y + std::max(rounding, 0.0f)),
                             ImVec2(r.right(), r.bottom() - std::max(rounding, 0.0f)), top, top, bottom, bottom);
}

void CloseButton(ImDrawList& dl, const ScreenRect& r, bool pressed, float dp) {
  const ImVec2 c = Centre(r);
  const float radius = r.width / 2;
  dl.AddCircleFilled(c, radius, pressed ? Rgba(0.35f, 0.35f, 0.38f, 0.9f) : Rgba(0, 0, 0, 0.6f));
  dl.AddCircle(c, radius, Rgba(1, 1, 1, 0.35f), 0, std::max(1.0f, dp));
  const float arm = radius * 0.42f, thick = std::max(1.5f, 2.2f * dp);
  dl.AddLine(ImVec2(c.x - arm, c.y - arm), ImVec2(c.x + arm, c.y + arm), Rgba(1, 1, 1), thick);
  dl.AddLine(ImVec2(c.x - arm, c.y + arm), ImVec2(c.x + arm, c.y - arm), Rgba(1, 1, 1), thick);
}

}  // namespace

bool AdOverlayDrawer::Covers(const Engine& engine) const { return VisibleForm(engine) || OverlayOf(engine).fullscreen; }

bool AdOverlayDrawer::IsPressed(const OverlayTarget& target) const {
  return std::any_of(presses_.begin(), presses_.end(), [&](const auto& p) { return p.second == target; });
}

bool AdOverlayDrawer::Pointer(Engine& engine, ScreenSize screen, int64_t pointer, PointerPhase phase, float x,
                              float y) {
  const auto hit = [&] { return HitAdOverlay(OverlayOf(engine), VisibleForm(engine) != nullptr, screen, x, y); };
  if (phase == PointerPhase::Down) {
    const auto target = hit();
    if (target) presses_[pointer] = *target;
    return target.has_value();
  }
  const auto held = presses_.find(pointer);
  if (held == presses_.end()) return false;
  if (phase == PointerPhase::Move) return true;
  const OverlayTarget pressed = held->second;
  presses_.erase(held);
  if (hit() != pressed) return true;  // released somewhere else: no press
  SimulatedAdMediation* ads = Ads(engine);
  switch (pressed.kind) {
    case Kind::Close:
      if (ads) ads->CloseFullscreen();
      break;
    case Kind::Creative:
      if (ads) ads->ClickFullscreen();
      break;
    case Kind::AdView:
      if (ads) ads->Click(pressed.format, pressed.adUnitId);
      break;
    case Kind::ConfirmClose:
      if (ads) ads->ConfirmCloseFullscreen();
      break;
    case Kind::Resume:
      if (ads) ads->ResumeFullscreen();
      break;
    case Kind::Agree:
      if (SimulatedConsent* form = VisibleForm(engine)) form->Obtain();
      break;
    case Kind::Backdrop:
      break;
  }
  return true;
}

void AdOverlayDrawer::Draw(const Engine& engine, ScreenSize screen) const {
  const AdOverlayState ads = OverlayOf(engine);
  const bool form = VisibleForm(engine) != nullptr;
  if (ads.views.empty() && !ads.fullscreen && !form) return;
  ImDrawList& dl = *ImGui::GetForegroundDrawList();
  ImFont* regular = ui_.font(false);
  ImFont* bold = ui_.font(true);
  const float dp = AdDpScale(screen);
  const ImU32 white = Rgba(1, 1, 1);

  for (const AdViewOverlay& v : ads.views) {
    const ScreenRect r = AdViewRect(v.format, v.position, screen);
    const ImU32 colour = CreativeColour(v.networkName);
    Card(dl, r, colour, v.format == AdFormat::MRec ? 6 * dp : 0, IsPressed({Kind::AdView, v.format, v.adUnitId}));
    AdBadge(dl, bold, {r.x + 4 * dp, r.y + 4 * dp, 22 * dp, 14 * dp});
    if (v.format == AdFormat::Banner) {
      const ScreenRect cta{r.right() - 78 * dp, r.y + 11 * dp, 68 * dp, 28 * dp};
      const float textX = r.x + 34 * dp;
      const ImVec4 clip(textX, r.y, cta.x - 6 * dp, r.bottom());  // a long network name stops before the button
      if (bold) dl.AddText(bold, 15 * dp, ImVec2(textX, r.y + 8 * dp), white, v.networkName.c_str(), nullptr, 0, &clip);
      if (regular)
        dl.AddText(regular, 11 * dp, ImVec2(textX, r.y + 28 * dp), Rgba(1, 1, 1, 0.8f), FormatName(v.format));
      Pill(dl, cta, white, false, dp);
      CentredText(dl, bold, 13 * dp, Centre(cta), colour, "Open");
    } else {
      CentredText(dl, bold, 40 * dp, ImVec2(r.x + r.width / 2, r.y + r.height * 0.4f), white, "Ad");
      CentredText(dl, regular, 16 * dp, ImVec2(r.x + r.width / 2, r.y + r.height * 0.58f), Rgba(1, 1, 1, 0.85f),
                  FormatName(v.format));
      CentredText(dl, regular, 12 * dp, ImVec2(r.x + r.width / 2, r.y + 12 * dp), Rgba(1, 1, 1, 0.85f), v.networkName);
      const ScreenRect cta{r.x + (r.width - 140 * dp) / 2, r.bottom() - 52 * dp, 140 * dp, 36 * dp};
      Pill(dl, cta, white, false, dp);
      CentredText(dl, bold, 15 * dp, Centre(cta), colour, "Learn more");
    }
  }

  if (ads.fullscreen) {
    const FullscreenAdOverlay& f = *ads.fullscreen;
    const FullscreenAdLayout l = LayoutFullscreenAd(f.format, screen);
    dl.AddRectFilled(ImVec2(0, 0), ImVec2(screen.width, screen.height), Rgba(0.06f, 0.07f, 0.09f));
    AdBadge(dl, bold, l.badge);
    if (regular)
      dl.AddText(regular, 15 * dp, ImVec2(l.badge.right() + 8 * dp, l.badge.y + (l.badge.height - 15 * dp) / 2 - dp),
                 Rgba(0.85f, 0.87f, 0.9f), f.networkName.c_str());

    const ScreenRect& c = l.creative;
    const ImU32 colour = CreativeColour(f.networkName);
    Card(dl, c, colour, 18 * dp, IsPressed({Kind::Creative}));
    const float big = std::min(c.height * 0.3f, 48 * dp);  // the font atlas is 64 px: larger text blurs
    CentredText(dl, bold, big, ImVec2(c.x + c.width / 2, c.y + c.height * 0.36f), white, "Ad");
    CentredText(dl, regular, 20 * dp, ImVec2(c.x + c.width / 2, c.y + c.height * 0.36f + big * 0.7f),
                Rgba(1, 1, 1, 0.85f), FormatName(f.format));
    const ScreenRect cta{c.x + (c.width - 160 * dp) / 2, c.bottom() - 24 * dp - 44 * dp, 160 * dp, 44 * dp};
    Pill(dl, cta, white, IsPressed({Kind::Creative}), dp);
    CentredText(dl, bold, 17 * dp, Centre(cta), colour, "Learn more");

    if (f.format == AdFormat::AppOpen) {
      if (f.closeButton) {
        Pill(dl, l.close, white, IsPressed({Kind::Close}), dp);
        CentredText(dl, bold, 17 * dp, Centre(l.close), Rgba(0.1f, 0.12f, 0.16f), "Continue to app");
      }
    } else {
      if (f.closeButton) CloseButton(dl, l.close, IsPressed({Kind::Close}), dp);
      if (f.secondsLeft > 0) {
        const std::string text = "Reward in " + std::to_string(static_cast<int>(std::ceil(f.secondsLeft)));
        dl.AddRectFilled(Min(l.countdown), Max(l.countdown), Rgba(0, 0, 0, 0.6f), l.countdown.height / 2);
        CentredText(dl, bold, 14 * dp, Centre(l.countdown), white, text);
      }
    }

    if (f.confirmingClose) {
      const ScreenRect& d = l.confirmDialog;
      dl.AddRectFilled(ImVec2(0, 0), ImVec2(screen.width, screen.height), Rgba(0, 0, 0, 0.6f));
      dl.AddRectFilled(Min(d), Max(d), white, 16 * dp);
      if (bold) dl.AddText(bold, 19 * dp, ImVec2(d.x + 20 * dp, d.y + 18 * dp), Rgba(0.1f, 0.12f, 0.16f), kCloseTitle);
      if (regular)
        dl.AddText(regular, 14 * dp, ImVec2(d.x + 20 * dp, d.y + 50 * dp), Rgba(0.3f, 0.33f, 0.38f), kCloseText,
                   nullptr, d.width - 40 * dp);
      Pill(dl, l.confirmResume, Rgba(0.15f, 0.45f, 0.95f), IsPressed({Kind::Resume}), dp);
      CentredText(dl, bold, 15 * dp, Centre(l.confirmResume), white, "Resume video");
      Pill(dl, l.confirmClose, Rgba(0.9f, 0.91f, 0.93f), IsPressed({Kind::ConfirmClose}), dp);
      CentredText(dl, bold, 15 * dp, Centre(l.confirmClose), Rgba(0.75f, 0.15f, 0.15f), "Close video");
    }
  }

  if (form) {
    const ConsentFormLayout l = LayoutConsentForm(screen);
    const ScreenRect& d = l.dialog;
    dl.AddRectFilled(ImVec2(0, 0), ImVec2(screen.width, screen.height), Rgba(0, 0, 0, 0.6f));
    dl.AddRectFilled(ImVec2(d.x, d.y + 4 * dp), ImVec2(d.right(), d.bottom() + 4 * dp), Rgba(0, 0, 0, 0.3f), 16 * dp);
    dl.AddRectFilled(Min(d), Max(d), white, 16 * dp);
    if (bold) dl.AddText(bold, 20 * dp, ImVec2(d.x + 20 * dp, d.y + 20 * dp), Rgba(0.1f, 0.12f, 0.16f), kConsentTitle);
    if (regular)
      dl.AddText(regular, 14 * dp, ImVec2(d.x + 20 * dp, d.y + 56 * dp), Rgba(0.3f, 0.33f, 0.38f), kConsentText,
                 nullptr, d.width - 40 * dp);
    Pill(dl, l.agree, Rgba(0.15f, 0.45f, 0.95f), IsPressed({Kind::Agree}), dp);
    CentredText(dl, bold, 17 * dp, Centre(l.agree), white, "Agree");
  }
}

}  // namespace engine::gl
