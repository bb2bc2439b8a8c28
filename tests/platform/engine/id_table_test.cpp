#include "platform/engine/id_table.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

TEST(IdTableTest, FindsEveryIdAndRefusesARepeat) {
  engine::IdTable table;
  std::deque<std::string> ids;  // the characters outlive the table's views
  auto object = [](int i) { return reinterpret_cast<engine::GameObject*>(static_cast<std::uintptr_t>(16 * (i + 1))); };
  for (int i = 0; i < 20000; ++i) ASSERT_TRUE(table.Add(ids.emplace_back(std::string("o").append(std::to_string(i))), object(i)));
  EXPECT_TRUE(table.Add(ids.emplace_back(""), object(20000)));
  EXPECT_EQ(table.size(), 20001u);
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(table.Find(std::string("o").append(std::to_string(i))), object(i)) << i;
  EXPECT_EQ(table.Find(""), object(20000));
  EXPECT_FALSE(table.Add("o123", object(0)));
  EXPECT_EQ(table.Find("o123"), object(123));
  EXPECT_EQ(table.Find("o20000"), nullptr);
  EXPECT_EQ(engine::IdTable().Find("o1"), nullptr);
}

}  // namespace
