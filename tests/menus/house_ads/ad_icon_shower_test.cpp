// AdIcon_Shower: the icon shown from the cache, the rotation in real time,
// the 10 s hide in game time, the store link, and the cases that hide it.
#include "menus/house_ads/ad_icon_shower.h"

#include "menus/house_ads/house_ad_cache.h"
#include "platform/ui/graphic.h"
#include "tests/menus/house_ads/house_ad_fixture.h"
#include "tests/menus/house_ads/image_server.h"

namespace {

using game::AdIcon_Shower;
using game::AdIDs;
using namespace house_ads_test;

// The icon widget is run over a real cache folder and watched through its image, its active state
// and the package name it holds. The lists and flags have to be set before MakeWidget, because the
// widget makes its first choice as soon as it is activated. Two clocks matter: the rotation
// follows real time and goes on while paused, whereas the hide after the cross follows game time.
// A missing or damaged picture is downloaded from a test server, and the last test repeats the
// show and hide paths on the shipped prefab.
class IconTest : public HouseAdTest {
 protected:
  // Stores an icon for each package; returns their entries.
  std::vector<std::string> Stored(const std::vector<std::string>& packages) {
    std::vector<std::string> entries;
    for (size_t i = 0; i < packages.size(); ++i) {
      // The width tells the entries apart: 10 for the first package, 11 for the second, 12 for the
      // third.
      const std::string bytes = EncodedPicture(10 + static_cast<int>(i), 10, 50, 60, 70);
      std::ofstream(IconFile(packages[i]), std::ios::binary) << bytes;
      // The .invalid domain is reserved and does not resolve, so a picture shown for these entries
      // must come from the cache.
      entries.push_back("https://cdn.invalid/icons/" + packages[i] + ".png?dl=1");
    }
    return entries;
  }
  // The widget as the prefab lays it out: image, first child, "cross".
  AdIcon_Shower* MakeWidget(bool withCross = true) {
    engine::GameObject* o = engine.CreateGameObject("AdIcon");
    // Kept inactive until the children and the image are in place, so that the widget finds them
    // when it starts.
    o->SetActive(false);
    const auto child = [&](const char* name) {
      engine::GameObject* c = engine.CreateGameObject(name);
      c->transform().SetParent(&o->transform());
    };
    child("Badge");
    if (withCross) child("cross");
    // Replaced by every call, so Shown looks at the image of the widget made last.
    image = o->AddComponent<engine::RawImage>();
    auto* widget = o->AddComponent<AdIcon_Shower>();
    o->SetActive(true);
    return widget;
  }
  bool Shown(const AdIcon_Shower& w) const {
    return w.gameObject().activeSelf() && image->enabled() && image->texture != nullptr;
  }

  engine::RawImage* image = nullptr;
};

TEST_F(IconTest, ShowsAStoredIconAndRotatesEvery3_5SecondsOfRealTimeWhilePaused) {
  Configure(Stored({"com.a.one", "com.b.two", "com.c.three"}), {});
  // The first flag allows entry 0 to be shown and the second allows a choice among all entries.
  AdIDs::icon_firstload = AdIDs::icon_iterate = true;
  engine.time().timeScale = 0;
  auto* widget = MakeWidget();
  ASSERT_TRUE(Shown(*widget));
  std::vector<double> swaps;
  std::string shown = widget->temp_addpackage;
  const auto* texture = image->texture.get();
  while (engine.time().realtimeSinceStartup < 30) {
    engine.Step();
    // The name and the texture are both compared, so a change of either one is recorded as a swap.
    if (widget->temp_addpackage != shown || image->texture.get() != texture) {
      swaps.push_back(engine.time().realtimeSinceStartup);
      shown = widget->temp_addpackage;
      texture = image->texture.get();
      // Checks that picture and name changed together: the width less 10 is the index of the
      // package.
      EXPECT_EQ(image->texture->width - 10, shown == "com.a.one" ? 0 : shown == "com.b.two" ? 1 : 2);
    }
  }
  // With the first swap at 2.5 s and one every 3.5 s after it, the eighth falls at 27 s; asking
  // for seven leaves some slack.
  ASSERT_GE(swaps.size(), 7u);
  EXPECT_NEAR(swaps[0], 2.5, 0.05);
  for (size_t i = 1; i < swaps.size(); ++i) EXPECT_NEAR(swaps[i] - swaps[i - 1], 3.5, 0.05) << i;
  // Game time has stood still throughout, so the swaps cannot have come from it.
  EXPECT_EQ(engine.time().time, 0);
  EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}

TEST_F(IconTest, WithOneEntryTheNextPickGivesUpAndKeepsTheIcon) {
  Configure(Stored({"com.only.one"}), {});
  AdIDs::icon_firstload = AdIDs::icon_iterate = true;
  auto* widget = MakeWidget();
  // Long enough for the picks at 2.5, 6 and 9.5 s, none of which can find a different entry.
  engine.RunFor(12);
  EXPECT_TRUE(Shown(*widget));
  EXPECT_EQ(widget->temp_addpackage, "com.only.one");
  EXPECT_EQ(widget->tempChild_addpackage, "com.only.one");
}

TEST_F(IconTest, WhileOnlyTheFirstIsStoredItShowsEntryZero) {
  Configure(Stored({"com.a.one", "com.b.two"}), {});
  // Both icons are on disk, but icon_iterate stays false, so it is the flag and not the files that
  // holds the choice to entry 0.
  AdIDs::icon_firstload = true;
  // Repeated because a pick spread evenly over both entries would give the first one five times
  // running in just 1 of 32 runs.
  for (int i = 0; i < 5; ++i) {
    auto* widget = MakeWidget();
    EXPECT_EQ(widget->temp_addpackage, "com.a.one");
    engine.Destroy(&widget->gameObject());
    engine.Step();
  }
}

TEST_F(IconTest, TheCrossHidesItForTenSecondsOfGameTimeThenItStartsAgain) {
  Configure(Stored({"com.a.one", "com.b.two"}), {});
  AdIDs::icon_firstload = AdIDs::icon_iterate = true;
  engine.time().timeScale = 0;
  auto* widget = MakeWidget();
  widget->OnCrossbtn();
  EXPECT_FALSE(widget->gameObject().activeSelf());
  engine.RunFor(30);  // paused: game time stands still, so it stays hidden
  EXPECT_FALSE(widget->gameObject().activeSelf());
  engine.time().timeScale = 1;
  // Stops just short of the 10 s; the further 0.4 s below brings the total to 10.2 s.
  engine.RunGameTime(9.8);
  EXPECT_FALSE(widget->gameObject().activeSelf());
  // Switched off while hidden, so that finding it enabled later proves the widget showed an icon
  // anew instead of merely becoming active.
  image->SetEnabled(false);
  engine.RunGameTime(0.4);
  EXPECT_TRUE(Shown(*widget));  // enabled again: it chose and showed an icon
}

TEST_F(IconTest, AClickOpensTheAndroidStorePageOfTheShownApp) {
  Configure(Stored({"com.a.one"}), {});
  AdIDs::icon_firstload = true;
  auto* widget = MakeWidget();
  widget->on_Icon_Click();
  EXPECT_TRUE(logs.Contains("iconcom.a.one"));
  // Has to stop the test here, because back() on an empty list is undefined.
  ASSERT_FALSE(device().OpenedUrls().empty());
  EXPECT_EQ(device().OpenedUrls().back(), "market://details?id=com.a.one");
}

TEST_F(IconTest, HidesItselfUntilThereIsSomethingToShow) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    bool withCross;
    bool visible;
  };
  const std::vector<std::string> entries = {"https://cdn.invalid/icons/com.a.one.png?dl=1"};
  // With icons off, the cross decides: a widget that has one hides, and one without it stays
  // active but shows no picture.
  const Case cases[] = {
      {"configuration not read", [] { AdIDs::is_ParsingDone = false; }, true, false},
      {"house ads off", [] { AdIDs::checkAdIcon = false; }, true, false},
      {"empty list", [] { AdIDs::Iconlist.clear(); }, true, false},
      {"icons off, with a cross", [] { AdIDs::Check_AB = false; }, true, false},
      {"icons off, no cross", [] { AdIDs::Check_AB = false; }, false, true},
      {"nothing stored yet", [] {}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Configure does not set Check_AB, so the last case depends on this to undo the false left by
    // the two before it.
    engine.registry().Clear();
    Configure(entries, {});
    // Runs after Configure, which would otherwise overwrite most of these changes.
    c.setUp();
    auto* widget = MakeWidget(c.withCross);
    EXPECT_EQ(widget->gameObject().activeSelf(), c.visible);
    EXPECT_FALSE(image->enabled());  // no picture either way
    engine.Destroy(&widget->gameObject());
    engine.Step();
  }
}

TEST_F(IconTest, AStoredIconThatNoLongerDecodesIsFetchedAgainAndReplaced) {
  ImageServer server;
  const std::string good = EncodedPicture(14, 14, 9, 8, 7);
  server.Set("/icons/com.a.one.png?dl=1", {.body = good});
  // The bytes begin with the PNG signature, so the file counts as stored, but nothing after it can
  // be decoded.
  std::ofstream(IconFile("com.a.one"), std::ios::binary) << std::string("\x89PNG\r\n\x1a\n damaged", 17);
  Configure({server.Url("/icons/com.a.one.png?dl=1")}, {});
  AdIDs::icon_firstload = true;
  MakeWidget(true);
  ASSERT_TRUE(RunUntil([&] { return image->enabled(); }));
  EXPECT_EQ(image->texture->width, 14);
  std::ifstream in(IconFile("com.a.one"), std::ios::binary);
  // The damaged file itself was replaced, with exactly the bytes that were served.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), good);
}

TEST_F(IconTest, ADownloadErrorHidesTheWidgetAndStoresNothing) {
  ImageServer server;
  // No answer is set for this link yet, so the first request fails.
  Configure({server.Url("/icons/com.a.one.png?dl=1")}, {});
  AdIDs::icon_firstload = true;
  auto* widget = MakeWidget();
  ASSERT_TRUE(RunUntil([&] { return logs.Contains("icon not shown"); }));
  EXPECT_FALSE(widget->gameObject().activeSelf());
  EXPECT_TRUE(CacheFiles().empty());

  // Served: shown from the download, then stored for the next time.
  server.Set("/icons/com.a.one.png?dl=1", {.body = EncodedPicture(12, 12, 1, 2, 3)});
  // Activating the widget again is what starts the second attempt.
  widget->gameObject().SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return image->enabled(); }));
  EXPECT_EQ(image->texture->width, 12);
  EXPECT_TRUE(game::houseads::IsStored(IconFile("com.a.one")));
}

}  // namespace

namespace {

// The prefab as scenes place it: the widget, its slide-in and its cross.
TEST_F(IconTest, ThePrefabSlidesInWhenItHasAnIconAndStaysPutWhenItHidesItself) {
  Configure(Stored({"com.a.one"}), {});
  AdIDs::icon_firstload = true;
  engine::GameObject* shown = engine.Instantiate(*engine.LoadResource("house_ads/AdIcon"));
  const auto* tweens = engine.GetSystem<engine::TweenSystem>();
  EXPECT_TRUE(shown->activeSelf());
  // The slide-in is the one tween running.
  EXPECT_EQ(tweens->activeCount(), 1);
  engine.RunFor(1);
  EXPECT_EQ(tweens->activeCount(), 0);
  EXPECT_NEAR(shown->transform().localPosition().x, 0, 1e-3);
  ASSERT_TRUE(engine.Click(shown->name() + "/cross"));
  EXPECT_FALSE(shown->activeSelf());

  // Set after the first widget has hidden, so it affects the second one alone.
  AdIDs::is_ParsingDone = false;
  engine::GameObject* hidden = engine.Instantiate(*engine.LoadResource("house_ads/AdIcon"));
  EXPECT_FALSE(hidden->activeSelf());
  engine.RunFor(1);
  // No slide was started for a widget that hid itself, and the first one is still within its 10 s
  // of hiding, so it adds none either.
  EXPECT_EQ(tweens->activeCount(), 0);
  // The widget rests at its final place and is not left at the slide's starting offset.
  EXPECT_NEAR(hidden->transform().localPosition().x, 0, 1e-3);
  EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}

}  // namespace
