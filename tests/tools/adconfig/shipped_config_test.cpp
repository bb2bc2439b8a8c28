// The encrypted configuration shipped in assets/ against its plain sources.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ads/config/config_defaults.h"
#include "ads/config/string_cipher.h"
#include "tools/adconfig/cli.h"

namespace {

std::string Read(const std::string& relative) {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string kRoot = std::string(GAME_SOURCE_DIR) + "/";
const std::string kLocal = "local=" + kRoot + "assets/StreamingAssets/Data.xml";
const std::string kAccount = "account=" + kRoot + "assets/StreamingAssets/remote/account.xml";
const std::string kGlobal = "global=" + kRoot + "assets/StreamingAssets/remote/global.xml";

}  // namespace

TEST(ShippedConfig, EncryptedFilesMatchTheirSources) {
  const std::pair<const char*, const char*> files[] = {
      {"assets/StreamingAssets/Data.xml", "assets/config_sources/data.xml"},
      {"assets/StreamingAssets/remote/account.xml", "assets/config_sources/account.xml"},
      {"assets/StreamingAssets/remote/global.xml", "assets/config_sources/global.xml"},
  };
  for (const auto& [encrypted, source] : files) {
    const std::string plain = Read(source);
    ASSERT_FALSE(plain.empty()) << source;
    EXPECT_EQ(game::StringCipher::Decrypt(Read(encrypted), game::kDefaultConfigPassword), plain)
        << encrypted << " is stale: regenerate it (see assets/config_sources/README.md)";
  }
}

TEST(ShippedConfig, LintsCleanAndPointsAtTheShippedRemoteFiles) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(adconfig::RunAdconfig({"lint", kLocal, kAccount, kGlobal}, out, err), adconfig::kExitOk)
      << out.str() << err.str();

  std::ostringstream local;
  ASSERT_EQ(adconfig::RunAdconfig({"apply", kLocal}, local, err), adconfig::kExitOk) << err.str();
  const auto state = nlohmann::json::parse(local.str());
  EXPECT_EQ(state["Account_UR"], "file://{streamingAssets}/remote/account.xml");
  EXPECT_EQ(state["Game_UR"], "file://{streamingAssets}/remote/global.xml");

  std::ostringstream all;
  ASSERT_EQ(adconfig::RunAdconfig({"apply", kLocal, kAccount, kGlobal}, all, err), adconfig::kExitOk);
  const auto final = nlohmann::json::parse(all.str());
  EXPECT_EQ(final["checkAdIcon"], true);
  EXPECT_FALSE(final["Iconlist"].empty());
  EXPECT_FALSE(final["FullInst_list"].empty());
}
