#include "tools/adconfig/cli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ads/config/ad_ids.h"
#include "ads/config/config_defaults.h"
#include "ads/config/config_error.h"
#include "ads/config/string_cipher.h"
#include "tests/platform/crypto/mcrypt_reference.h"
#include "tests/support/temp_dir.h"

using adconfig::RunAdconfig;

namespace {

const std::string kPassword(game::kDefaultConfigPassword);

struct ToolRun {
  int exitCode;
  std::string out;
  std::string err;
};

ToolRun Adconfig(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunAdconfig(args, out, err);
  return {code, out.str(), err.str()};
}

// A file made with another password that the game's password cannot open.
// About one wrong key in 256 still ends in valid padding and yields garbage
// text; such files are skipped so the case does not fail by chance.
std::string WrongPasswordFile() {
  while (true) {
    std::string file = test_support::McryptConfigFile("<r/>", "not the password");
    try {
      game::StringCipher::Decrypt(file, kPassword);
    } catch (const game::ConfigDecryptError&) {
      return file;
    }
  }
}

// One error line naming the file, and nothing on standard output.
void ExpectOneClearError(const ToolRun& run, const std::string& path, const std::string& says) {
  EXPECT_EQ(run.exitCode, adconfig::kExitError);
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
}

// Fixtures are encrypted with libmcrypt's Rijndael and OpenSSL, not our code.
const char* kLocal = R"(<?xml version="1.0"?>
<config><ADDIDs MaxInster_ID="local-inter" MaxVideo_ID="local-video" CheckBanner="no" CheckFull_Pause="yes"
  Tm_OpnAd="abc" Nm_OpnAd="6" AO_UR="https://a.invalid/a.xml" GO_UR="https://g.invalid/g.xml" AO_N="Studio"
  CheckAdIcon="true"/></config>)";
const char* kAccount = R"(<account><ADDIDs CheckAdIcon="true" MaxInster_ID="ignored by the account stage"
  PakgeA="https://e.invalid/i/com.installed.app.png" PakgeB="https://e.invalid/i/com.other.app.png"
  PakgeC="https://e.invalid/i/nodot" FULAdA="https://e.invalid/f/com.other.app.jpg"/></account>)";
const char* kGlobal = R"(<game><ADDIDs MaxInster_ID="global-inter" CheckAdIcon="none" CheckOpnAd="False"
  PakgeA="https://e.invalid/i/com.installed.app.png"/></game>)";

}  // namespace

TEST(AdconfigCli, DecryptPrintsThePlaintextOfAForeignFile) {
  const testing_support::TempDir dir;
  const std::string text = "<r><ADDIDs AO_N=\"Caf\xc3\xa9\"/></r>\n";
  const std::string file = dir.Write("a.xml", test_support::McryptConfigFile(text, kPassword));
  const ToolRun run = Adconfig({"decrypt", file});
  EXPECT_EQ(run.exitCode, adconfig::kExitOk) << run.err;
  EXPECT_EQ(run.out, text);

  const std::string other = dir.Write("b.xml", test_support::McryptConfigFile(text, "another password"));
  EXPECT_EQ(Adconfig({"decrypt", "--password", "another password", other}).out, text);
}

TEST(AdconfigCli, ApplyRunsTheStagesInOrderAndPrintsTheWholeRecord) {
  const testing_support::TempDir dir;
  const std::string local = dir.Write("local.xml", test_support::McryptConfigFile(kLocal, kPassword));
  const std::string account = dir.Write("account.xml", test_support::McryptConfigFile(kAccount, kPassword));
  const std::string global = dir.Write("global.xml", test_support::McryptConfigFile(kGlobal, kPassword));

  const ToolRun run = Adconfig({"apply", "--android", "--installed", "com.installed.app", "local=" + local,
                                "account=" + account, "global=" + global});
  ASSERT_EQ(run.exitCode, adconfig::kExitOk) << run.err;
  const auto state = nlohmann::json::parse(run.out);

  size_t fields = 0;
  game::AdIDs::ForEachField([&](const char* name, const auto&) {
    EXPECT_TRUE(state.contains(name)) << name;
    ++fields;
  });
  EXPECT_EQ(state.size(), fields + 6 + 10 + 2);

  EXPECT_EQ(state["InterstitialAdUnitId"], "global-inter");
  EXPECT_EQ(state["RewardedAdUnitId"], std::string(game::kDefaultAdUnitId)) << "reset by the global file";
  EXPECT_EQ(state["ApplovinKey"], std::string(game::kDefaultSdkKey));
  EXPECT_EQ(state["Account_Name"], "");
  EXPECT_EQ(state["icon_linkKey"], "#icon");
  EXPECT_EQ(state["fullinters_linkKey"], "%fulladd");
  EXPECT_EQ(state["Time_OpnAd"], 150);
  EXPECT_EQ(state["checkbanner"], true);
  EXPECT_EQ(state["checkFull_Pause"], false);
  EXPECT_EQ(state["checkopen_ad"], false);
  // Account turned house ads on without the installed app and the dot-less
  // link; the global "none" then emptied the icons and turned them off.
  EXPECT_EQ(state["checkAdIcon"], false);
  EXPECT_EQ(state["Iconlist"], nlohmann::json::array());
  EXPECT_EQ(state["FullInst_list"], nlohmann::json::array({"https://e.invalid/f/com.other.app.jpg"}));
  EXPECT_EQ(state["ICON_AdA"], "https://e.invalid/i/com.installed.app.png");
  EXPECT_EQ(state["ICON_AdB"], "");
  EXPECT_EQ(state["is_ParsingDone"], true);
  EXPECT_EQ(state["Game_UR"], "");
  EXPECT_EQ(state["MRecAdUnitId"], std::string(game::kDefaultAdUnitId));

  // Up to the account stage only, off Android: nothing is left out for
  // being installed, and the chain has not finished.
  const auto partial = nlohmann::json::parse(
      Adconfig({"apply", "--installed", "com.installed.app", "local=" + local, "account=" + account}).out);
  EXPECT_EQ(partial["Iconlist"], nlohmann::json::array({"https://e.invalid/i/com.installed.app.png",
                                                        "https://e.invalid/i/com.other.app.png"}));
  EXPECT_EQ(partial["is_ParsingDone"], false);
  EXPECT_EQ(partial["InterstitialAdUnitId"], "local-inter");
  EXPECT_EQ(partial["Time_OpnAd"], 0);
  EXPECT_EQ(partial["Account_UR"], "https://a.invalid/a.xml");
  EXPECT_EQ(partial["checkAdIcon"], true);
}

TEST(AdconfigCli, FilesItCannotUseGiveOneClearError) {
  const testing_support::TempDir dir;
  const std::string wrongPassword = dir.Write("w.xml", WrongPasswordFile());
  const std::string notBase64 = dir.Write("plain.xml", "<r><ADDIDs/></r>");
  const std::string notXml = dir.Write("n.xml", test_support::McryptConfigFile("MaxInster_ID=abc", kPassword));
  const std::string missing = dir.File("missing.xml");

  ExpectOneClearError(Adconfig({"decrypt", wrongPassword}), wrongPassword, "bad padding");
  ExpectOneClearError(Adconfig({"decrypt", notBase64}), notBase64, "not valid Base64");
  ExpectOneClearError(Adconfig({"apply", "local=" + notXml}), notXml, "cannot parse");
  ExpectOneClearError(Adconfig({"lint", notXml}), notXml, "cannot parse");
  ExpectOneClearError(Adconfig({"apply", "global=" + missing}), missing, "cannot read");
  EXPECT_EQ(Adconfig({"decrypt", wrongPassword}).err.find(kPassword), std::string::npos);
}

TEST(AdconfigCli, EncryptWritesWhatDecryptReadsAndRefusesNonXml) {
  const testing_support::TempDir dir;
  const std::string text = "<r><ADDIDs CheckBanner=\"true\"/></r>";
  const std::string in = dir.Write("in.xml", text);
  const std::string out = dir.File("out.xml");
  ASSERT_EQ(Adconfig({"encrypt", "--password", "pw", in, out}).exitCode, adconfig::kExitOk);
  EXPECT_EQ(Adconfig({"decrypt", "--password", "pw", out}).out, text);
  EXPECT_EQ(Adconfig({"decrypt", out}).exitCode, adconfig::kExitError);

  const std::string bad = dir.Write("bad.xml", "<r><ADDIDs></r>");
  ExpectOneClearError(Adconfig({"encrypt", bad, dir.File("never.xml")}), bad, "not a valid XML document");
  EXPECT_FALSE(std::ifstream(dir.File("never.xml")).good());
}

TEST(AdconfigCli, UsageMistakes) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"decrypt"},
      {"encrypt", "only-in"},
      {"apply"},
      {"apply", "remote=x.xml"},
      {"apply", "x.xml"},
      {"decrypt", "--password"},
      {"decrypt", "--android", "x.xml"},
  };
  for (const auto& args : cases) {
    const ToolRun run = Adconfig(args);
    EXPECT_EQ(run.exitCode, adconfig::kExitError) << testing::PrintToString(args);
    EXPECT_FALSE(run.err.empty()) << testing::PrintToString(args);
  }
  EXPECT_EQ(Adconfig({"--help"}).exitCode, adconfig::kExitOk);
}
