/*
 * Checks how a play script is parsed and how its actions reach a running engine. Parse gives an
 * empty string for a good script, or else a message naming the faulty line. The run tests call
 * RunDue before every Step, so that actions fall due as engine time advances. What arrives is seen
 * through a Clickable on the button, the engine's input and the fixture's logs.
 */
#include "app/play_script.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "tests/support/engine_fixture.h"

namespace {

// focused starts true, so a false value can only come from a delivered focus event.
class Clickable : public engine::Behaviour {
 public:
  int clicks = 0;
  bool focused = true;
  void OnPointerClick() override { ++clicks; }
  void OnApplicationFocus(bool f) override { focused = f; }
};

TEST(PlayScriptTest, RejectsBadLinesWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"x click A", "line 1: expected a time"},
      {"1 click A\n2 jump", "line 2: unknown action 'jump'"},
      {"# comment\n\n3 focus sideways", "line 3: focus takes"},
      {"4 click", "line 1: click needs a path"},
      {"1 key down", "line 1: key takes 'down' or 'up' and one key name"},
      {"1 key sideways space", "line 1: key takes"},
      {"1 key down space extra", "line 1: key takes"},
      {"1 quit extra words", "line 1: quit takes nothing more"},
      {"1 touch now", "line 1: touch takes nothing more"},
      {"nan quit", "line 1: expected a time in seconds, got 'nan'"},
      {"inf quit", "line 1: expected a time"},
      {"1x quit", "line 1: expected a time"},
      {"-1 quit", "line 1: expected a time"},
      {"+x quit", "line 1: expected a time"},
      {"1 await", "line 1: await needs a path"},
      {"1 consent refuse", "line 1: consent takes 'agree'"},
  };
  for (const Case& c : cases) {
    game::app::PlayScript s;
    // The expected text is matched as a substring, so a case may give just the start of the
    // message.
    EXPECT_NE(s.Parse(c.text).find(c.error), std::string::npos) << c.text;
  }
  game::app::PlayScript good;
  // The blank after "space" and the tab after "quit" show that trailing whitespace is not an extra
  // word.
  EXPECT_EQ(good.Parse("1 key down space\n2 key up space \n3 quit\t\n4 log two words\n5 touch"), "");
  EXPECT_EQ(good.actions().size(), 5u);
}

class PlayScriptRun : public testing_support::EngineTest {
 protected:
  // A button a finger can tap: an image filling the screen under a canvas.
  Clickable* TappableButton(engine::GameObject* root) {
    root->AddComponent<engine::Canvas>();
    auto* button = engine.CreateGameObject("Button");
    button->transform().SetParent(&root->transform());
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    return button->AddComponent<Clickable>();
  }
};

TEST_F(PlayScriptRun, ActionsRunAtTheirTime) {
  auto* c = TappableButton(engine.CreateGameObject("Canvas"));
  game::app::PlayScript s;
  ASSERT_EQ(s.Parse("1 click Canvas/Button\n2 focus lost\n3 touch\n3.5 click Canvas/Missing\n"), "");
  bool sawTouch = false;
  // 1.5 s lies between the click at 1 s and the focus line at 2 s, so only the click may have
  // happened.
  while (engine.time().realtimeSinceStartup < 1.5) {
    s.RunDue(engine);
    engine.Step();
  }
  EXPECT_EQ(c->clicks, 1);
  EXPECT_TRUE(c->focused);
  while (engine.time().realtimeSinceStartup < 4) {
    s.RunDue(engine);
    // Sampled between RunDue and Step and then latched, so a touch seen in a single frame is
    // enough.
    sawTouch = sawTouch || engine.input().touchCount == 1;
    engine.Step();
  }
  EXPECT_FALSE(c->focused);
  EXPECT_TRUE(sawTouch);
  EXPECT_TRUE(logs.Contains("nothing to click at Canvas/Missing"));
  EXPECT_TRUE(s.finished());
}

TEST_F(PlayScriptRun, AwaitHoldsTheScriptAndRelativeTimesCountFromTheLineBefore) {
  auto* panel = engine.CreateGameObject("Panel");
  auto* c = TappableButton(panel);
  panel->SetActive(false);
  game::app::PlayScript s;
  ASSERT_EQ(s.Parse("0 await Panel/Button\n+2 click Panel/Button\n1 log not before one second\n"), "");
  ASSERT_EQ(s.actions()[0].verb, "await") << "file order";
  const auto run = [&](double until) {
    while (engine.time().realtimeSinceStartup < until) {
      s.RunDue(engine);
      engine.Step();
    }
  };
  // With the panel inactive the await cannot complete, so even 5 s brings no click.
  run(5);
  EXPECT_EQ(c->clicks, 0);
  panel->SetActive(true);
  const double shownAt = engine.time().realtimeSinceStartup;
  // The +2 counts from the moment the await is met; 1.9 and 2.2 bracket it with room for whole
  // frames.
  run(shownAt + 1.9);
  EXPECT_EQ(c->clicks, 0);
  run(shownAt + 2.2);
  EXPECT_EQ(c->clicks, 1);
  EXPECT_TRUE(logs.Contains("not before one second"));
  EXPECT_TRUE(s.finished());
}

}  // namespace
