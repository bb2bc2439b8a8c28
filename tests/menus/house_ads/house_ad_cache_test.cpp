// Where a house-ad link is fetched from, and the cache's file names and writes.
#include <gtest/gtest.h>

#include <fstream>

#include "menus/house_ads/house_ad_cache.h"
#include "menus/house_ads/house_ad_download.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace game::houseads;

TEST(HouseAdLinks, LinksAreFetchedOnlyFromTheWebOrFromShippedPictures) {
  const std::filesystem::path folder = "/opt/game/StreamingAssets";
  struct Case {
    const char* link;
    std::optional<std::string> url;
  };
  const Case cases[] = {
      {"https://cdn.example/com.a.b.png?dl=1", "https://cdn.example/com.a.b.png?dl=1"},
      {"HTTP://cdn.example/x", "HTTP://cdn.example/x"},
      {"file://{streamingAssets}/houseads/icon/com.a.b.png?dl=1",
       "file:///opt/game/StreamingAssets/houseads/icon/com.a.b.png"},
      {"file://{streamingAssets}/houseads/../../etc/passwd?dl=1", std::nullopt},
      {"file://{streamingAssets}//etc/x.png", std::nullopt},
      {"file://{streamingAssets}/a%2f..%2fb.png", std::nullopt},
      {"file://{streamingAssets}/houseads/%2e%2e/%2e%2e/etc/passwd", std::nullopt},
      {"file://{streamingAssets}/house ads/a.png", std::nullopt},
      {"file:///etc/passwd/com.a.b.x", std::nullopt},
      {"ftp://cdn.example/com.a.b.png", std::nullopt},
      {"{streamingAssets}/houseads/com.a.b.png", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageRequestUrl(c.link, folder), c.url) << c.link;
}

TEST(HouseAdCache, FileNamesAndCompleteWrites) {
  testing_support::TempDir dir;
  EXPECT_EQ(CacheFile(dir.path(), "com.a.b", "#icon"), dir.path() / "com.a.b#icon.png");
  EXPECT_EQ(CacheFile(dir.path(), "com.a.b", "%fulladd"), dir.path() / "com.a.b%fulladd.png");
  EXPECT_FALSE(CacheFile(dir.path(), "../x", "#icon"));

  const auto file = dir.path() / "com.a.b#icon.png";
  const std::string png = "\x89PNG\r\n\x1a\n rest";
  std::string error;
  ASSERT_TRUE(StoreImage(file, std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()), &error)) << error;
  EXPECT_TRUE(IsStored(file));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "com.a.b#icon.png.part"));

  // Bytes that do not begin like a PNG or JPEG are no stored picture.
  std::ofstream(dir.path() / "com.c.d#icon.png") << "<html>";
  EXPECT_FALSE(IsStored(dir.path() / "com.c.d#icon.png"));
  std::ofstream(dir.path() / "com.e.f#icon.png");
  EXPECT_FALSE(IsStored(dir.path() / "com.e.f#icon.png"));

  // A write that fails leaves no file under the final name.
  const auto missing = dir.path() / "no-such-folder" / "com.a.b#icon.png";
  EXPECT_FALSE(StoreImage(missing, std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()), &error));
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_NE(error.find("no-such-folder"), std::string::npos);
}

// A damaged cache (a huge file that begins like a PNG) is refused by its
// size, before any of it is read: the file here is a 1 GiB sparse file.
TEST(HouseAdCache, AStoredFileOverTheDownloadLimitIsNotRead) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "com.a.b%fulladd.png";
  {
    std::ofstream out(file, std::ios::binary);
    out << "\x89PNG\r\n\x1a\n";
  }
  std::filesystem::resize_file(file, 1ull << 30);
  ASSERT_TRUE(IsStored(file));
  std::string error;
  EXPECT_EQ(ReadStoredImage(file, {}, 8 * 1024 * 1024, &error), nullptr);
  EXPECT_EQ(error, file.string() + " is 1073741824 bytes, over the limit of 8388608");
  EXPECT_EQ(ReadStoredImage(dir.path() / "missing.png", {}, 8 * 1024 * 1024, &error), nullptr);
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
