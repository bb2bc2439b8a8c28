// The simulated SDKs' screens in window mode: where they sit and what a press
// hits (plain geometry), what a frame shows (screenshots) and that presses on
// a covering screen never reach the widgets under it (pushed SDL events).
#include <SDL2/SDL.h>
#include <stb/stb_image.h>

#include <cmath>

#include "platform/render/ad_overlay_layout.h"
#include "platform/render/run_windowed.h"
#include "platform/render/window.h"
#include "platform/sdk/sdk_install.h"
#include "platform/sdk/simulated_ad_mediation.h"
#include "platform/sdk/simulated_consent.h"
#include "tests/platform/render/virtual_display.h"
#include "tests/platform/ui/scene_fixture.h"
#include "tests/platform/ui/ui_test_types.h"

namespace {

using engine::AdFormat;
using engine::AdOverlayState;
using engine::OverlayTarget;
using engine::ScreenRect;
using Kind = OverlayTarget::Kind;

constexpr engine::ScreenSize kScreen{1280, 720};

float MidX(const ScreenRect& r) { return r.x + r.width / 2; }
float MidY(const ScreenRect& r) { return r.y + r.height / 2; }

// ---------------------------------------------------------------------------
// Geometry

TEST(AdOverlayLayout, AdViewsKeepTheirDpSizeAtTheirPosition) {
  // The short side is 360 dp, so 2 px per dp on a 1280x720 screen in either orientation.
  EXPECT_EQ(engine::AdViewRect(AdFormat::Banner, engine::AdViewPosition::BottomCenter, kScreen),
            (ScreenRect{320, 620, 640, 100}));
  EXPECT_EQ(engine::AdViewRect(AdFormat::MRec, engine::AdViewPosition::TopLeft, kScreen), (ScreenRect{0, 0, 600, 500}));
  EXPECT_EQ(engine::AdViewRect(AdFormat::Banner, engine::AdViewPosition::TopRight, {720, 1280}),
            (ScreenRect{80, 0, 640, 100}));
}

TEST(AdOverlayLayout, TheRewardedCountdownSitsBesideItsCloseButtonAndTheQuestionInTheMiddle) {
  for (const engine::ScreenSize screen : {kScreen, engine::ScreenSize{720, 1280}}) {
    const auto l = engine::LayoutFullscreenAd(AdFormat::Rewarded, screen);
    EXPECT_LE(l.countdown.right(), l.close.x);
    EXPECT_FALSE(l.confirmClose.Contains(MidX(l.confirmResume), MidY(l.confirmResume)));
    for (const ScreenRect& button : {l.confirmClose, l.confirmResume}) {
      EXPECT_TRUE(l.confirmDialog.Contains(button.x, button.y) &&
                  l.confirmDialog.Contains(button.right() - 1, button.bottom() - 1));
    }
  }
}

TEST(AdOverlayLayout, PressesHitTheTopmostScreen) {
  const engine::FullscreenAdOverlay inter{AdFormat::Interstitial, "i", "AppLovin", 1, 0, true};
  const engine::FullscreenAdOverlay counting{AdFormat::Rewarded, "r", "AppLovin", 1, 5, true};
  const engine::FullscreenAdOverlay asking{AdFormat::Rewarded, "r", "AppLovin", 1, 5, true, true};
  const engine::FullscreenAdOverlay appOpen{AdFormat::AppOpen, "o", "AppLovin", 1, 0, true};
  const engine::AdViewOverlay banner{AdFormat::Banner, "b", engine::AdViewPosition::BottomCenter, "AppLovin"};
  const auto interLayout = engine::LayoutFullscreenAd(AdFormat::Interstitial, kScreen);
  const auto appOpenLayout = engine::LayoutFullscreenAd(AdFormat::AppOpen, kScreen);
  const auto agree = engine::LayoutConsentForm(kScreen).agree;
  const auto bannerRect = engine::AdViewRect(AdFormat::Banner, banner.position, kScreen);

  struct Case {
    const char* what;
    AdOverlayState ads;
    bool form;
    float x, y;
    std::optional<OverlayTarget> hit;
  };
  const Case cases[] = {
      {"nothing shows", {}, false, 640, 360, std::nullopt},
      {"banner",
       {{banner}, {}},
       false,
       MidX(bannerRect),
       MidY(bannerRect),
       OverlayTarget{Kind::AdView, AdFormat::Banner, "b"}},
      {"beside the banner", {{banner}, {}}, false, 100, 700, std::nullopt},
      {"close button",
       {{banner}, inter},
       false,
       MidX(interLayout.close),
       MidY(interLayout.close),
       OverlayTarget{Kind::Close}},
      {"creative", {{}, inter}, false, 640, 360, OverlayTarget{Kind::Creative}},
      {"banner under the full-screen ad",
       {{banner}, inter},
       false,
       MidX(bannerRect),
       715,
       OverlayTarget{Kind::Backdrop}},
      {"rewarded close while counting",
       {{}, counting},
       false,
       MidX(interLayout.close),
       MidY(interLayout.close),
       OverlayTarget{Kind::Close}},
      {"close under the question",
       {{}, asking},
       false,
       MidX(interLayout.close),
       MidY(interLayout.close),
       OverlayTarget{Kind::Backdrop}},
      {"close video",
       {{}, asking},
       false,
       MidX(interLayout.confirmClose),
       MidY(interLayout.confirmClose),
       OverlayTarget{Kind::ConfirmClose}},
      {"resume video",
       {{}, asking},
       false,
       MidX(interLayout.confirmResume),
       MidY(interLayout.confirmResume),
       OverlayTarget{Kind::Resume}},
      {"beside the question", {{}, asking}, false, 640, 30, OverlayTarget{Kind::Backdrop}},
      {"continue to app",
       {{}, appOpen},
       false,
       MidX(appOpenLayout.close),
       MidY(appOpenLayout.close),
       OverlayTarget{Kind::Close}},
      {"app-open top right",
       {{}, appOpen},
       false,
       MidX(interLayout.close),
       MidY(interLayout.close),
       OverlayTarget{Kind::Backdrop}},
      {"agree", {{}, inter}, true, MidX(agree), MidY(agree), OverlayTarget{Kind::Agree}},
      {"close under the consent form",
       {{}, inter},
       true,
       MidX(interLayout.close),
       MidY(interLayout.close),
       OverlayTarget{Kind::Backdrop}},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::HitAdOverlay(c.ads, c.form, kScreen, c.x, c.y), c.hit) << c.what;
}

// ---------------------------------------------------------------------------
// In the window

// A canvas whose one button fills the screen, so every press that gets
// through lands on it; its image is a child, so the scene behind the
// overlays is one flat green (no button shading).
constexpr const char* kScene = R"({"objects": [
  {"id": "game", "name": "Game", "components": [{"type": "Counter"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Under", "components": [{"type": "Rect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"type": "Button", "fields": {"onClick": [{"target": "game", "component": "Counter", "op": "Hit"}]}}],
     "children": [{"name": "Fill", "components": [
       {"type": "Rect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"type": "Image", "fields": {"color": [0.2, 0.7, 0.3]}}]}]}]}
]})";

struct ClickWatcher {
  std::vector<std::string> clicks;
  void Clicked(const std::string& id, const engine::AdInfo&) { clicks.push_back(id); }
};

class AdOverlayWindowTest : public testing_support::SceneFixture {
 protected:
  AdOverlayWindowTest() {
    ui_test::RegisterAll(engine.classDb());
    EXPECT_EQ(LoadScene(kScene), "");
    engine::SimulatedAdSettings settings;
    settings.manual = true;
    settings.headless = false;
    sim = &engine::InstallSimulatedAdMediation(engine, settings);
    sim->SetSdkKey(std::string(86, 'k'));
    sim->InitializeSdk();
    options.audio = false;
    options.vsync = false;
    options.fontFolders = {GAME_SOURCE_DIR "/assets/fonts"};
  }

  void ShowInterstitial(const std::string& id) {
    sim->LoadInterstitial(id);
    ASSERT_TRUE(sim->CompleteLoad(AdFormat::Interstitial, id, "AppLovin"));
    sim->ShowInterstitial(id);
    ASSERT_TRUE(sim->Display(AdFormat::Interstitial, id));
  }
  void ShowAdView(AdFormat format, const std::string& id, engine::AdViewPosition position) {
    if (format == AdFormat::Banner) {
      sim->CreateBanner(id, position);
      sim->ShowBanner(id);
    } else {
      sim->CreateMRec(id, position);
      sim->ShowMRec(id);
    }
    ASSERT_TRUE(sim->CompleteLoad(format, id, "Unity Ads"));
  }

  struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(float x, float y) const {
      return &rgba[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4];
    }
    // True when the pixel is the flat green of the scene behind the overlays.
    bool IsScene(float x, float y) const {
      const uint8_t* p = At(x, y);
      return std::abs(p[0] - 51) + std::abs(p[1] - 178) + std::abs(p[2] - 77) < 12;
    }
  };
  Pixels Screenshot() {
    options.seconds = 0.2;
    options.screenshot = dir.path() / "shot.png";
    EXPECT_EQ(engine::RunWindowed(engine, options), 0) << testing::PrintToString(logs.Errors());
    Pixels p;
    int n = 0;
    unsigned char* data = stbi_load(options.screenshot->c_str(), &p.w, &p.h, &n, 4);
    if (data) p.rgba.assign(data, data + static_cast<size_t>(p.w) * p.h * 4);
    stbi_image_free(data);
    return p;
  }
  int Hits() { return static_cast<int>(engine.FindObjectOfType<ui_test::Counter>()->calls.size()); }

  testing_support::VirtualDisplay display;
  engine::SimulatedAdMediation* sim = nullptr;
  engine::WindowOptions options;
};

TEST_F(AdOverlayWindowTest, InterstitialCoversTheGameWithItsCreativeAndCloseButton) {
  ASSERT_TRUE(display.ok()) << "no display and Xvfb did not start";
  ShowAdView(AdFormat::Banner, "banner", engine::AdViewPosition::BottomCenter);
  ShowInterstitial("inter");
  const Pixels shot = Screenshot();
  ASSERT_EQ(shot.w, 1280);
  ASSERT_EQ(shot.h, 720);
  const auto l = engine::LayoutFullscreenAd(AdFormat::Interstitial, kScreen);
  // Every corner is covered, the banner included; the close button has a white cross on a dark disc.
  const std::pair<float, float> edges[] = {{2, 2}, {1277, 2}, {2, 717}, {640, 717}, {1277, 717}};
  for (const auto& [x, y] : edges) EXPECT_FALSE(shot.IsScene(x, y)) << x << "," << y;
  const uint8_t* cross = shot.At(MidX(l.close), MidY(l.close));
  const uint8_t* disc = shot.At(l.close.x + l.close.width * 0.5f, l.close.y + l.close.height * 0.15f);
  EXPECT_GT(cross[0] + cross[1] + cross[2], 600) << "the cross is white";
  EXPECT_LT(disc[0] + disc[1] + disc[2], 150) << "on a dark disc";
  // The creative card is one of the bright creative colours, not the dark backdrop.
  const uint8_t* card = shot.At(l.creative.x + 20, l.creative.bottom() - 20);
  const uint8_t* backdrop = shot.At(l.creative.x / 2, 360);
  EXPECT_GT(card[0] + card[1] + card[2], 250);
  EXPECT_LT(backdrop[0] + backdrop[1] + backdrop[2], 90);
}

TEST_F(AdOverlayWindowTest, BannerAndMRecSitOverTheGame) {
  ASSERT_TRUE(display.ok());
  ShowAdView(AdFormat::Banner, "banner", engine::AdViewPosition::BottomCenter);
  ShowAdView(AdFormat::MRec, "mrec", engine::AdViewPosition::TopLeft);
  const Pixels shot = Screenshot();
  ASSERT_EQ(shot.w, 1280);
  const ScreenRect banner{320, 620, 640, 100}, mrec{0, 0, 600, 500};
  EXPECT_FALSE(shot.IsScene(banner.x + 4, banner.bottom() - 4)) << "banner's bottom left";
  EXPECT_FALSE(shot.IsScene(banner.right() - 4, banner.bottom() - 4)) << "banner's bottom right";
  EXPECT_TRUE(shot.IsScene(banner.x - 4, banner.bottom() - 4)) << "left of the banner";
  EXPECT_TRUE(shot.IsScene(banner.right() + 4, banner.y + 4)) << "right of the banner";
  EXPECT_TRUE(shot.IsScene(MidX(banner), banner.y - 4)) << "above the banner";
  EXPECT_FALSE(shot.IsScene(mrec.right() - 4, mrec.bottom() - 30)) << "MRec";
  EXPECT_TRUE(shot.IsScene(mrec.right() + 4, MidY(mrec))) << "right of the MRec";
  EXPECT_TRUE(shot.IsScene(1000, 360)) << "the middle of the game";
}

TEST_F(AdOverlayWindowTest, PressesOnACoveringScreenNeverReachTheWidgets) {
  ASSERT_TRUE(display.ok());
  options.hidden = true;
  engine::Window window(engine, options);
  ClickWatcher watcher;
  sim->interstitial.clicked.Add(&watcher, &ClickWatcher::Clicked);
  sim->banner.clicked.Add(&watcher, &ClickWatcher::Clicked);
  const auto mouse = [](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    SDL_PushEvent(&e);
  };
  const auto frame = [&] {
    window.PollEvents();
    engine.Step();
    window.Render();
  };
  const auto click = [&](float x, float y) {
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    mouse(SDL_MOUSEBUTTONUP, x, y);
    frame();
    frame();  // ad callbacks arrive on the next frame
  };
  const auto l = engine::LayoutFullscreenAd(AdFormat::Interstitial, kScreen);

  click(100, 300);
  EXPECT_EQ(Hits(), 1) << "nothing covers the game yet";

  // A press held on the game when the ad comes up clicks nothing when let go.
  mouse(SDL_MOUSEBUTTONDOWN, 100, 300);
  frame();
  ShowInterstitial("inter");
  mouse(SDL_MOUSEBUTTONUP, 100, 300);
  frame();
  click(10, 710);  // the backdrop
  click(MidX(l.creative), MidY(l.creative));
  EXPECT_EQ(Hits(), 1);
  EXPECT_TRUE(watcher.clicks.empty()) << "the game is in the background while the ad is up";
  EXPECT_EQ(engine.input().touchCount, 0) << "the game saw no finger";

  // Pressed on the close button but let go elsewhere: still open.
  mouse(SDL_MOUSEBUTTONDOWN, MidX(l.close), MidY(l.close));
  mouse(SDL_MOUSEBUTTONUP, 640, 360);
  frame();
  EXPECT_TRUE(sim->IsShowing(AdFormat::Interstitial, "inter"));
  click(MidX(l.close), MidY(l.close));
  EXPECT_FALSE(sim->IsShowing(AdFormat::Interstitial, "inter"));
  EXPECT_EQ(watcher.clicks, std::vector<std::string>{"inter"}) << "the click reached the game once back";
  click(100, 300);
  EXPECT_EQ(Hits(), 2) << "the game takes presses again";

  // A banner takes taps on itself only.
  ShowAdView(AdFormat::Banner, "banner", engine::AdViewPosition::BottomCenter);
  click(640, 700);
  click(100, 700);
  EXPECT_EQ(watcher.clicks, (std::vector<std::string>{"inter", "banner"}));
  EXPECT_EQ(Hits(), 3);

  // The consent form covers everything until Agree.
  auto consent = std::make_unique<engine::SimulatedConsent>(
      engine::SimulatedConsentSettings{engine::ConsentStatus::Required}, [] { return 0.0; }, false);
  const engine::SimulatedConsent* form = consent.get();
  engine.Provide<engine::Consent>(std::move(consent));
  const auto agree = engine::LayoutConsentForm(kScreen).agree;
  click(100, 300);
  click(640, 700);
  EXPECT_EQ(Hits(), 3);
  EXPECT_EQ(watcher.clicks.size(), 2u);
  click(MidX(agree), MidY(agree));
  EXPECT_EQ(form->Status(), engine::ConsentStatus::Obtained);
  click(100, 300);
  EXPECT_EQ(Hits(), 4);
}

TEST_F(AdOverlayWindowTest, ARewardedCloseDuringTheCountdownAsksBeforeTheRewardIsLost) {
  ASSERT_TRUE(display.ok());
  options.hidden = true;
  engine::Window window(engine, options);
  const auto click = [&](const ScreenRect& r) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<Sint32>(MidX(r));
      e.button.y = static_cast<Sint32>(MidY(r));
      SDL_PushEvent(&e);
    }
    for (int i = 0; i < 2; ++i) {
      window.PollEvents();
      engine.Step();
      window.Render();
    }
  };
  sim->LoadRewardedAd("r");
  ASSERT_TRUE(sim->CompleteLoad(AdFormat::Rewarded, "r", "AppLovin"));
  sim->ShowRewardedAd("r");
  ASSERT_TRUE(sim->Display(AdFormat::Rewarded, "r"));
  const auto l = engine::LayoutFullscreenAd(AdFormat::Rewarded, kScreen);

  click(l.close);
  ASSERT_TRUE(sim->Overlay().fullscreen);
  EXPECT_TRUE(sim->Overlay().fullscreen->confirmingClose);
  click(l.confirmResume);
  EXPECT_FALSE(sim->Overlay().fullscreen->confirmingClose);
  EXPECT_TRUE(sim->IsShowing(AdFormat::Rewarded, "r"));
  click(l.close);
  click(l.confirmClose);
  EXPECT_FALSE(sim->IsShowing(AdFormat::Rewarded, "r"));
  EXPECT_EQ(Hits(), 0) << "no press reached the game";
}

}  // namespace
