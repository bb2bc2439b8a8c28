#include "platform/render/ad_overlay_layout.h"

#include <algorithm>

namespace engine {

namespace {

struct Dp {
  float k;
  float operator()(float dp) const { return dp * k; }
};

// Column (0 left, 1 centre, 2 right) and row (0 top, 1 centre, 2 bottom) of a position.
std::pair<int, int> Cell(AdViewPosition p) {
  switch (p) {
    case AdViewPosition::TopLeft:
      return {0, 0};
    case AdViewPosition::TopCenter:
      return {1, 0};
    case AdViewPosition::TopRight:
      return {2, 0};
    case AdViewPosition::Centered:
      return {1, 1};
    case AdViewPosition::CenterLeft:
      return {0, 1};
    case AdViewPosition::CenterRight:
      return {2, 1};
    case AdViewPosition::BottomLeft:
      return {0, 2};
    case AdViewPosition::BottomCenter:
      return {1, 2};
    case AdViewPosition::BottomRight:
      return {2, 2};
  }
  return {1, 2};
}

}  // namespace

float AdDpScale(ScreenSize screen) { return std::max(std::min(screen.width, screen.height), 1.0f) / 360.0f; }

ScreenRect AdViewRect(AdFormat format, AdViewPosition position, ScreenSize screen) {
  const Dp dp{AdDpScale(screen)};
  const float w = format == AdFormat::MRec ? dp(300) : dp(320);
  const float h = format == AdFormat::MRec ? dp(250) : dp(50);
  const auto [column, row] = Cell(position);
  return {(screen.width - w) * column / 2, (screen.height - h) * row / 2, w, h};
}

FullscreenAdLayout LayoutFullscreenAd(AdFormat format, ScreenSize screen) {
  const Dp dp{AdDpScale(screen)};
  FullscreenAdLayout l;
  l.badge = {dp(16), dp(18), dp(30), dp(20)};
  float bottom = screen.height - dp(24);
  if (format == AdFormat::AppOpen) {
    const float w = std::min(screen.width - dp(32), dp(320));
    l.close = {(screen.width - w) / 2, screen.height - dp(20) - dp(48), w, dp(48)};
    bottom = l.close.y - dp(16);
  } else {
    l.close = {screen.width - dp(12) - dp(36), dp(12), dp(36), dp(36)};
  }
  l.countdown = {screen.width - dp(12) - dp(36) - dp(8) - dp(120), dp(14), dp(120), dp(32)};
  const float dw = std::min(screen.width - dp(32), dp(320)), dh = std::min(screen.height - dp(32), dp(170));
  l.confirmDialog = {(screen.width - dw) / 2, (screen.height - dh) / 2, dw, dh};
  const float bw = (dw - dp(20) * 2 - dp(12)) / 2;
  const float by = l.confirmDialog.bottom() - dp(20) - dp(44);
  l.confirmResume = {l.confirmDialog.x + dp(20), by, bw, dp(44)};
  l.confirmClose = {l.confirmResume.right() + dp(12), by, bw, dp(44)};
  // The creative fills the space between the top bar and the bottom, kept
  // between a wide landscape card and a tall portrait one.
  const float top = dp(60);
  const float availW = std::max(screen.width - dp(32), 1.0f), availH = std::max(bottom - top, 1.0f);
  const float w = std::min(availW, availH * 1.6f), h = std::min(availH, availW * 1.5f);
  l.creative = {(screen.width - w) / 2, top + (availH - h) / 2, w, h};
  return l;
}

ConsentFormLayout LayoutConsentForm(ScreenSize screen) {
  const Dp dp{AdDpScale(screen)};
  const float w = std::min(screen.width - dp(32), dp(340)), h = std::min(screen.height - dp(32), dp(200));
  ConsentFormLayout l;
  l.dialog = {(screen.width - w) / 2, (screen.height - h) / 2, w, h};
  l.agree = {l.dialog.x + dp(20), l.dialog.bottom() - dp(20) - dp(44), w - dp(40), dp(44)};
  return l;
}

std::optional<OverlayTarget> HitAdOverlay(const AdOverlayState& ads, bool consentForm, ScreenSize screen, float x,
                                          float y) {
  using Kind = OverlayTarget::Kind;
  if (consentForm) return OverlayTarget{LayoutConsentForm(screen).agree.Contains(x, y) ? Kind::Agree : Kind::Backdrop};
  if (ads.fullscreen) {
    const FullscreenAdLayout l = LayoutFullscreenAd(ads.fullscreen->format, screen);
    if (ads.fullscreen->confirmingClose) {  // the question covers the ad
      if (l.confirmClose.Contains(x, y)) return OverlayTarget{Kind::ConfirmClose};
      if (l.confirmResume.Contains(x, y)) return OverlayTarget{Kind::Resume};
      return OverlayTarget{Kind::Backdrop};
    }
    if (ads.fullscreen->closeButton && l.close.Contains(x, y)) return OverlayTarget{Kind::Close};
    return OverlayTarget{l.creative.Contains(x, y) ? Kind::Creative : Kind::Backdrop};
  }
  // Later views are drawn above earlier ones.
  for (auto v = ads.views.rbegin(); v != ads.views.rend(); ++v)
    if (AdViewRect(v->format, v->position, screen).Contains(x, y))
      return OverlayTarget{Kind::AdView, v->format, v->adUnitId};
  return std::nullopt;
}

}  // namespace engine
