// Runs the built savetool binary against stores in fresh folders.

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

using testing_support::TempDir;

std::string Quote(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  out += '\'';
  return out;
}

struct Result {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class SavetoolTest : public ::testing::Test {
 protected:
  // Runs savetool with args (each passed as one argument), capturing both streams.
  Result Run(const std::vector<std::string>& args) const {
    const auto errFile = scratch_.path() / "stderr";
    std::string command = Quote(SAVETOOL_PATH);
    for (const auto& arg : args) {
      command += ' ';
      command += Quote(arg);
    }
    command += " 2>";
    command += Quote(errFile.string());
    Result result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    result.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
  }

  Result Tool(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--data-dir", data_.path().string()});
    return Run(args);
  }

  TempDir data_;
  TempDir scratch_;
};

TEST_F(SavetoolTest, SetGetAndDumpBothTypes) {
  EXPECT_EQ(Tool({"set", "coins", "int", "250"}).exitCode, 0);
  EXPECT_EQ(Tool({"set", "Coins", "int", "-2147483648"}).exitCode, 0);
  EXPECT_EQ(Tool({"set", "name", "string", "Road; $(id) \"x\""}).exitCode, 0);
  EXPECT_EQ(Tool({"set", "empty", "string", ""}).exitCode, 0);
  EXPECT_EQ(Tool({"set", "flag", "string", "yes"}).exitCode, 0);
  EXPECT_EQ(Tool({"set", "flag", "int", "1"}).exitCode, 0);  // replaces the string

  const Result coins = Tool({"get", "coins"});
  EXPECT_EQ(coins.exitCode, 0);
  EXPECT_EQ(coins.out, "250\n");
  EXPECT_EQ(Tool({"get", "name"}).out, "Road; $(id) \"x\"\n");

  const Result dump = Tool({"dump"});
  EXPECT_EQ(dump.exitCode, 0);
  EXPECT_EQ(dump.out,
            "Coins\tint\t-2147483648\n"
            "coins\tint\t250\n"
            "empty\tstring\t\n"
            "flag\tint\t1\n"
            "name\tstring\tRoad; $(id) \"x\"\n");
}

TEST_F(SavetoolTest, SharesTheGamesStore) {
  {
    auto store = KeyValueStore::Open(data_.path(), {});
    store->SetInt("level", 7);
    store->SetString("odd", "a\tb\nc\\d");
  }
  // Dump keeps one entry per line by escaping; get prints the value as it is.
  EXPECT_EQ(Tool({"dump"}).out, "level\tint\t7\nodd\tstring\ta\\tb\\nc\\\\d\n");
  EXPECT_EQ(Tool({"get", "odd"}).out, "a\tb\nc\\d\n");

  ASSERT_EQ(Tool({"set", "level", "int", "8"}).exitCode, 0);
  ASSERT_EQ(Tool({"set", "-dash", "string", "--data-dir"}).exitCode, 0);  // operands are never options
  auto store = KeyValueStore::Open(data_.path(), {});
  EXPECT_EQ(store->GetInt("level"), 8);
  EXPECT_EQ(store->GetString("-dash"), "--data-dir");
}

TEST_F(SavetoolTest, AbsentKeyPrintsNothingAndExitsOne) {
  Tool({"set", "present", "int", "1"});
  const Result result = Tool({"get", "Present"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
}

TEST_F(SavetoolTest, BadIntegersAreRefusedWithExitTwo) {
  for (const char* text : {"", "abc", "12x", " 5", "+5", "1.5", "2147483648", "-2147483649", "0x10"}) {
    SCOPED_TRACE(std::string("value \"") + text + "\"");
    const Result result = Tool({"set", "k", "int", text});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("32-bit"), std::string::npos) << result.err;
  }
  EXPECT_EQ(Tool({"get", "k"}).exitCode, 1);
  EXPECT_EQ(Tool({"set", "k", "int", "2147483647"}).exitCode, 0);
}

TEST_F(SavetoolTest, BadArgumentsPrintUsageWithExitTwo) {
  const std::string dir = data_.path().string();
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"dump"},                                  // no --data-dir
      {"--data-dir"},                            // no folder
      {"--data-dir", dir},                       // no command
      {"--data-dir", dir, "list"},               // unknown command
      {"--data-dir", dir, "--verbose", "dump"},  // unknown option
      {"--data-dir", dir, "dump", "extra"},
      {"--data-dir", dir, "get"},
      {"--data-dir", dir, "set", "k", "int"},
      {"--data-dir", dir, "set", "k", "float", "1.5"},
      {"--data-dir", dir, "set", "k", "string", "v", "extra"},
  };
  for (const auto& args : cases) {
    std::string joined;
    for (const auto& arg : args) joined += " [" + arg + "]";
    SCOPED_TRACE("arguments:" + joined);
    const Result result = Run(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("usage: savetool"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(data_.path() / "prefs.db"));
}

TEST_F(SavetoolTest, ReadingAMissingFolderFailsWithoutCreatingIt) {
  const auto missing = data_.path() / "nope";
  for (const std::vector<std::string>& command : {std::vector<std::string>{"dump"}, {"get", "k"}}) {
    std::vector<std::string> args = {"--data-dir", missing.string()};
    args.insert(args.end(), command.begin(), command.end());
    const Result result = Run(args);
    EXPECT_EQ(result.exitCode, 3) << command[0];
    EXPECT_NE(result.err.find(missing.string()), std::string::npos) << result.err;
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace engine
