#include <string>

#include "menus/level_selection/levelonoff.h"
#include "menus/main_menu/scrolling.h"
#include "platform/ui/animator.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

using game::GlobalScripts;

TEST_F(MenuTest, TheSecondHalfOfALevelIsSwitchedOnByItsIndexOnly) {
  auto* halves = Make("Halves")->AddComponent<game::Levelonoff>();
  struct Case {
    int level;
    engine::Ref<engine::GameObject> game::Levelonoff::*half;  // null: none
  };
  using L = game::Levelonoff;
  const Case cases[] = {{0, &L::Levle1_part2},  {1, &L::Levle2_part2},  {2, nullptr},           {3, &L::Levle4_part2},
                        {10, &L::Level11_Part2}, {12, &L::Lvl13_Part2}, {14, &L::Lvl15_Part2}, {16, &L::Lvl17_Part2},
                        {19, nullptr}};
  engine::Ref<engine::GameObject> L::*all[] = {&L::Levle1_part2,  &L::Levle2_part2, &L::Levle4_part2, &L::Level11_Part2,
                                               &L::Lvl13_Part2,   &L::Lvl15_Part2,  &L::Lvl17_Part2};
  for (auto member : all) halves->*member = Make("Half", false);
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    for (auto member : all) (halves->*member)->SetActive(false);
    GlobalScripts::CurrLevelIndex = c.level;
    halves->levelson();
    for (auto member : all) EXPECT_EQ((halves->*member)->activeSelf(), member == c.half);
  }
  EXPECT_TRUE(logs.Contains("Lvlpart2"));
}

TEST_F(MenuTest, TheStripsAnimatorRunsWhileShownAndAnimationEventsSwitchIt) {
  engine::GameObject* strip = Make("Strip", false);
  auto* anim = strip->AddComponent<engine::Animator>();
  auto* s = strip->AddComponent<game::scrolling>();
  anim->SetEnabled(false);
  strip->SetActive(true);
  EXPECT_TRUE(anim->enabled());
  const std::pair<int, bool> events[] = {{2, false}, {7, false}, {1, true}, {0, true}};
  for (const auto& [dec, enabled] : events) {
    s->OffAnim(dec);
    EXPECT_EQ(anim->enabled(), enabled) << dec;
  }
}

}  // namespace
}  // namespace menus_test
