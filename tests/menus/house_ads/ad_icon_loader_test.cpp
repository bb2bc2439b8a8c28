// AdIcon_Loader: both lists walked, pictures stored under their cache names
// (from shipped files and over HTTP), stored ones reused, failures that leave
// nothing behind, hostile entries that never reach the disk, and the loader
// created by the configuration reader from its prefab.
#include "menus/house_ads/ad_icon_loader.h"

#include "ads/behaviours/reader_xml_controller.h"
#include "ads/config/config_defaults.h"
#include "ads/config/string_cipher.h"
#include "tests/menus/house_ads/house_ad_fixture.h"
#include "tests/menus/house_ads/image_server.h"

namespace {

using game::AdIcon_Loader;
using game::AdIDs;
using namespace house_ads_test;

// The icon loader is run against a test picture server and a temporary cache folder, and then the
// stored files, the requests served and the AdIDs progress flags are compared. Tests fill the
// configuration lists first, create the loader, and step the engine until an end signal appears.
// After a full pass the loader destroys itself, so its absence is the usual signal; after a failed
// download it stays, and a log line is awaited instead. Files are read as raw bytes so that a
// stored picture can be compared with its source byte for byte.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class LoaderTest : public HouseAdTest {
 protected:
  AdIcon_Loader* MakeLoader() { return engine.CreateGameObject("AdIcon_Loader")->AddComponent<AdIcon_Loader>(); }
  bool LoaderGone() const { return engine.FindObjectOfType<AdIcon_Loader>(true) == nullptr; }

  ImageServer server;
};

TEST_F(LoaderTest, WalksBothListsStoresEveryPictureOnceAndDestroysItself) {
  const std::string webIcon = EncodedPicture(16, 16, 1, 2, 3);
  server.Set("/icons/com.web.two.png?dl=1", {.body = webIcon});
  // Already stored: its link is never requested.
  std::ofstream(IconFile("com.kept.three"), std::ios::binary) << EncodedPicture(8, 8, 9, 9, 9);
  // The server has no answer set for this link, so the kept bytes can come only from the file
  // written above.
  const std::string kept = ReadAll(IconFile("com.kept.three"));
  Configure({ShipIcon("com.ship.one"), server.Url("/icons/com.web.two.png?dl=1"),
             server.Url("/icons/com.kept.three.png?dl=1")},
            {ShipFull("com.ship.one"), server.Url("/full/com.web.two.x")});
  // The entry ends in /com.web.two.x, yet the answer is set and counted at /full; the last segment
  // supplies the package for the cache name. The body is a JPEG, although the stored name ends in
  // .png.
  server.Set("/full", {.body = EncodedPicture(20, 10, 5, 5, 5, true)});

  MakeLoader();
  ASSERT_TRUE(RunUntil([&] { return LoaderGone(); }));

  // The names are sorted by byte, and # comes before %, so a package's icon precedes its
  // full-screen picture.
  EXPECT_EQ(CacheFiles(),
            (std::vector<std::string>{"com.kept.three#icon.png", "com.ship.one#icon.png", "com.ship.one%fulladd.png",
                                      "com.web.two#icon.png", "com.web.two%fulladd.png"}));
  EXPECT_EQ(ReadAll(IconFile("com.web.two")), webIcon);
  EXPECT_EQ(ReadAll(IconFile("com.ship.one")), ReadAll(streaming / "houseads/icon/com.ship.one.png"));
  EXPECT_EQ(ReadAll(IconFile("com.kept.three")), kept);
  EXPECT_EQ(server.Requests("/icons/com.web.two.png?dl=1"), 1);
  EXPECT_EQ(server.Requests("/icons/com.kept.three.png?dl=1"), 0);
  EXPECT_EQ(server.Requests("/full"), 1);
  // The flags are objects with a get() of their own; the explicit bool list copies their values
  // out for the loop.
  for (bool flag : std::initializer_list<bool>{AdIDs::icon_firstload, AdIDs::icon_iterate, AdIDs::icon_loadercheck, AdIDs::fullinters_firstload,
                    AdIDs::fullinters_iterate, AdIDs::fullinters_loadercheck})
    EXPECT_TRUE(flag);

  // A second loader (a later launch) finds everything stored and asks for nothing.
  const int before = server.TotalRequests();
  MakeLoader();
  ASSERT_TRUE(RunUntil([&] { return LoaderGone(); }));
  EXPECT_EQ(server.TotalRequests(), before);
}

TEST_F(LoaderTest, PassesEndAtOnceWithHouseAdsOffOrEmptyLists) {
  Configure({ShipIcon("com.ship.one")}, {});
  // Must follow Configure, which switches house ads on.
  AdIDs::checkAdIcon = false;
  MakeLoader();
  ASSERT_TRUE(RunUntil([&] { return LoaderGone(); }));
  EXPECT_TRUE(CacheFiles().empty());
  // The two loadercheck flags report that a pass has ended, not that it stored something, so they
  // are set here while the flags for stored pictures stay false.
  EXPECT_TRUE(AdIDs::icon_loadercheck && AdIDs::fullinters_loadercheck);
  EXPECT_FALSE(AdIDs::icon_firstload || AdIDs::icon_iterate || AdIDs::fullinters_iterate);
}

TEST_F(LoaderTest, ReadsTheListAfreshAtEveryStep) {
  // The delay keeps the first download open long enough to change the list in the middle of it.
  server.Set("/slow/com.a.one.png?dl=1", {.body = EncodedPicture(4, 4, 1, 1, 1), .delaySeconds = 0.3});
  Configure({server.Url("/slow/com.a.one.png?dl=1"), ShipIcon("com.b.two")}, {});
  MakeLoader();
  engine.RunFrames(2);
  // Waits for the request to arrive, so entry 0 has certainly been read from the old list before
  // the change.
  ASSERT_TRUE(RunUntil([&] { return server.TotalRequests() == 1; }));
  // While the first picture downloads, the list changes under the loader.
  AdIDs::Iconlist = {AdIDs::Iconlist[0], ShipIcon("com.c.three"), ShipIcon("com.d.four")};
  // The lambda has to return a plain bool, hence get().
  ASSERT_TRUE(RunUntil([&] { return AdIDs::icon_loadercheck.get(); }));
  // com.b.two is missing because entry 1 was read after the change, and com.d.four is present
  // because the list's length was read again too.
  EXPECT_EQ(CacheFiles(),
            (std::vector<std::string>{"com.a.one#icon.png", "com.c.three#icon.png", "com.d.four#icon.png"}));
}

TEST_F(LoaderTest, AFailedDownloadLeavesNoFileAndEndsThePass) {
  InstallWeb(1);  // a short time-out for the silent server
  struct Case {
    const char* name;
    Answer answer;
  };
  const Case cases[] = {
      {"404", {.status = "404 Not Found", .body = "gone"}},
      {"time-out", {.body = EncodedPicture(4, 4, 1, 1, 1), .delaySeconds = 5}},
      {"truncated", {.body = EncodedPicture(64, 64, 1, 2, 3), .truncate = true}},
      {"not-an-image", {.body = "<html>a page, not a picture</html>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both clears matter: a leftover "Icon not find." from the previous case would end the wait
    // below at once, and the flags must start out false.
    engine.registry().Clear();
    logs.Clear();
    const std::string path = std::string("/") + c.name + "/com.bad.one.png?dl=1";
    server.Set(path, c.answer);
    // The second entry would succeed, so its absence from the cache shows that the pass stopped at
    // the first failure.
    Configure({server.Url(path), ShipIcon("com.good.two")}, {});
    auto* loader = MakeLoader();
    ASSERT_TRUE(RunUntil([&] { return logs.Contains("Icon not find."); }, 15));
    // A few more frames, in which a pass that wrongly went on could still store the second
    // picture.
    engine.RunFrames(3);
    EXPECT_TRUE(CacheFiles().empty()) << CacheFiles().front();
    EXPECT_FALSE(AdIDs::icon_firstload || AdIDs::icon_loadercheck);
    EXPECT_FALSE(LoaderGone());  // the pass never ends; the loader stays
    // Removed by hand, since it does not destroy itself after a failure and would otherwise live
    // on beside the next case's loader.
    engine.Destroy(&loader->gameObject());
    engine.Step();
  }
}

TEST_F(LoaderTest, EntriesWithoutAStorePackageNeverReachTheDiskOrTheNetwork) {
  // Each name breaks the package form in its own way: a space, nothing at all, 300 letters, a
  // non-ASCII letter, dots alone, backslashes, percent escapes, a question mark and a line break.
  const std::vector<std::string> packages = {
      "a b", "", std::string(300, 'a'), "c\xc3\xb6m.x", "..", "..\\..\\x", "%2e%2e%2f", "com.a?x", "com.a\nFAKE LINE"};
  std::vector<std::string> entries;
  for (const auto& p : packages) entries.push_back(server.Url("/pic/" + p + ".png?dl=1"));
  // The same entries go into both lists, so the icon pass and the full-screen pass are both
  // covered.
  Configure(entries, entries);
  MakeLoader();
  // Unlike a failed download, a skipped entry does not stop the pass, so the loader still reaches
  // its end.
  ASSERT_TRUE(RunUntil([&] { return LoaderGone(); }));
  EXPECT_EQ(server.TotalRequests(), 0);
  EXPECT_TRUE(CacheFiles().empty());
  // Counts everything in the folder, including names that CacheFiles would leave out.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(persistent()), {}), 0);
  EXPECT_FALSE(AdIDs::icon_firstload || AdIDs::icon_iterate || AdIDs::fullinters_iterate);
  EXPECT_TRUE(logs.Contains("Icon entry skipped, no valid package"));
  // The last package holds a line break, which would split a log entry in two if it were written
  // as it is.
  for (const auto& line : logs.Texts()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

// The whole chain: the reader reads the shipped configuration and the two
// remote files, leaves out the installed app, and creates the loader from its
// prefab, which stores the pictures.
TEST_F(LoaderTest, TheReaderCreatesTheLoaderWhichStoresThePicturesOfAppsNotInstalled) {
  SetDevice(true, "Android", {"com.installed.app"});
  // Writes a configuration file in the encrypted form, under the default password, as the reader
  // is to load it.
  const auto write = [&](const std::string& relative, const std::string& xml) {
    const auto file = streaming / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << game::StringCipher::Encrypt("<Config><ADDIDs " + xml + "/></Config>",
                                                                         std::string(game::kDefaultConfigPassword));
  };
  // The two remote addresses point back into the streaming folder, so no server is needed.
  write("Data.xml",
        R"(AO_UR="file://{streamingAssets}/remote/account.xml" GO_UR="file://{streamingAssets}/remote/global.xml")");
  write("remote/account.xml", "CheckAdIcon=\"true\"");
  // The installed app's icon is shipped as well, so its absence from the cache is due to the
  // filter and not to a missing picture.
  write("remote/global.xml", "CheckAdIcon=\"true\" PakgeA=\"" + ShipIcon("com.a.one") + "\" PakgeB=\"" +
                                 ShipIcon("com.installed.app") + "\" FULAdA=\"" + ShipFull("com.a.one") + "\"");
  engine.Instantiate(*engine.LoadResource("ReaderXML"));
  // LoaderGone would be no use here: it is true from the start, before the reader has created a
  // loader.
  ASSERT_TRUE(RunUntil([&] { return AdIDs::icon_loadercheck && AdIDs::fullinters_loadercheck; }));
  EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"com.a.one#icon.png", "com.a.one%fulladd.png"}));
  EXPECT_TRUE(logs.Contains("adiconloader"));
}

}  // namespace
