// The console for people: a text seen before is counted, shown again at its
// 10th and 100th time, and verbose prints every line.
#include "platform/engine/console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Writes lines through a console into memory and returns what it printed.
class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() : out_(open_memstream(&buffer_, &size_)), console(out_) {}
  ~ConsoleTest() override {
    std::fclose(out_);
    std::free(buffer_);
  }
  void Line(const std::string& text, double at = 1.5) { console.Write({engine::LogLevel::Info, at, text}); }
  std::string Printed() {
    std::fflush(out_);
    return std::string(buffer_, size_);
  }

 private:
  char* buffer_ = nullptr;
  size_t size_ = 0;
  std::FILE* out_;

 protected:
  engine::Console console;
};

TEST_F(ConsoleTest, RepeatedLinesAreCountedAndShownAtPowersOfTen) {
  Line("start");
  for (int i = 0; i < 100; ++i) {
    Line("Banner ad loaded");
    Line("Banner ad revenue paid");
  }
  Line("end", 2);
  const std::string expected =
      "1.500 start\n"
      "1.500 Banner ad loaded\n"
      "1.500 Banner ad revenue paid\n"
      "1.500 console: a line seen before is counted, not printed again (--set console.verbose=true prints every line)\n"
      "1.500 Banner ad loaded (10 times so far)\n"
      "1.500 Banner ad revenue paid (10 times so far)\n"
      "1.500 Banner ad loaded (100 times so far)\n"
      "1.500 Banner ad revenue paid (100 times so far)\n"
      "2.000 end\n";
  EXPECT_EQ(Printed(), expected);
}

TEST_F(ConsoleTest, VerbosePrintsEveryLine) {
  console.SetVerbose(true);
  for (int i = 0; i < 3; ++i) Line("Banner ad loaded");
  EXPECT_EQ(Printed(), "1.500 Banner ad loaded\n1.500 Banner ad loaded\n1.500 Banner ad loaded\n");
}

TEST_F(ConsoleTest, PastItsLimitOfTextsTheCountsStartOver) {
  Line("first");
  for (size_t i = 1; i < engine::Console::kMaxTexts; ++i) Line("text " + std::to_string(i));
  Line("first");  // still remembered: counted
  Line("one more new text");
  Line("first");  // forgotten with the rest: printed again
  const std::string printed = Printed();
  EXPECT_EQ(printed.find("1.500 first\n"), 0u);
  EXPECT_NE(printed.rfind("1.500 one more new text\n1.500 first\n"), std::string::npos);
}

}  // namespace
