#include "ads/config/house_ad_entry.h"

#include <gtest/gtest.h>

using namespace game;

TEST(HouseAdEntry, PackageAndLinkCuts) {
  struct Case {
    const char* entry;
    std::optional<std::string> package;
    std::optional<std::string> link;
  };
  const Case cases[] = {
      {"https://example.invalid/promo/com.studio.racer.png", "com.studio.racer", "https://example.invalid/promo"},
      // A shared-file download link is its own image link.
      {"https://example.invalid/promo/com.studio.racer.png?dl=1", "com.studio.racer",
       "https://example.invalid/promo/com.studio.racer.png?dl=1"},
      // Image link, "/", package, ".", a tail without "." or "/".
      {"https://cdn.invalid/img/x.jpg/com.studio.racer.p", "com.studio.racer", "https://cdn.invalid/img/x.jpg"},
      {"https://cdn.example.invalid/a.b/icon", std::nullopt, "https://cdn.example.invalid/a.b"},
      {"com.studio.racer.png", std::nullopt, std::nullopt},
      {"https://example.invalid/promo/", std::nullopt, "https://example.invalid/promo"},
      {"https://example.invalid/promo/.png", "", "https://example.invalid/promo"},
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Get_package(c.entry, "."), c.package) << c.entry;
    EXPECT_EQ(Get_link(c.entry), c.link) << c.entry;
  }
  EXPECT_EQ(Get_package("https://e.invalid/p/com.a.b#icon.png", "#"), "com.a.b");
}

TEST(HouseAdEntry, PackageIdsAStoreCouldHave) {
  const std::string longest = "a" + std::string(kMaxPackageIdLength - 1, 'b');
  for (const std::string& good : {std::string("com.studio.racer"), std::string("a.b"), std::string("com.Studio_2.x9"),
                                  std::string("racer"), longest}) {
    EXPECT_TRUE(IsValidPackageId(good)) << good;
  }
  for (const std::string& bad :
       {std::string(""), std::string("."), std::string("..\\..\\x"), std::string("%2e%2e%2f"), std::string("com..racer"),
        std::string(".com.racer"), std::string("com.racer."), std::string("com.2fast"), std::string("com.ra-cer"),
        std::string("com._x"), std::string("com.my app"), std::string("com.\"x\""), std::string("com.x?y=1"),
        std::string("com/x"), std::string("com.caf\xc3\xa9"), std::string("com.x\n"), longest + "c"}) {
    EXPECT_FALSE(IsValidPackageId(bad)) << bad;
  }
}
