/*
 * Runs the coin rewards against a simulated engine, ad source and store. A test builds its scene
 * objects by hand or loads a scene, triggers a payout, lets time run and compares the saved
 * PlayerScore or GameCurrency with the figure worked out beforehand. Two clocks are in play:
 * RunGameTime follows the game's time, which stands still at timeScale 0, while RunReal goes on
 * through a pause. OpenStore stands for a new launch, so what is read after it must have reached
 * the disk.
 */
#include <climits>

#include "core/canvas/canvas_manager.h"
#include "core/parking/levels_manager.h"
#include "core/parking/ui_manager_parking.h"
#include "core/rewards/emoji_props.h"
#include "core/rewards/first_time_reward.h"
#include "core/transport/game_controller.h"
#include "core/rewards/random_gift.h"
#include "core/rewards/reward_manager.h"
#include "core/rewards/reward_on_complete.h"
#include "core/rewards/rewarded_video_caller.h"
#include "platform/ui/button.h"
#include "tests/core/level_screen_fixture.h"

namespace {

using namespace game;

class RewardsTest : public core_test::LevelScreenTest {
 protected:
  // Puts the gift panel in its resting state: the closed box is visible, while the open box, the
  // coins and the notice are made inactive by the third argument. An object found active later was
  // therefore switched on by the gift. The component's own object doubles as its panel, so closing
  // the panel deactivates the gift too. The frame at the end lets the component start before a
  // test calls it.
  RandomGift* MakeGift() {
    auto* gift = Object("GiftPanel")->AddComponent<RandomGift>();
    gift->panel = &gift->gameObject();
    gift->openbox = Object("Open", nullptr, false);
    gift->closebox = Object("Closed");
    gift->coinanimation = Object("Coins", nullptr, false);
    gift->NoAdPanel = Object("NoAd", nullptr, false);
    engine.Step();
    return gift;
  }
};

// The balance starts at 30, so one payment gives 230 and a second would give 430. Store and keeper
// are both compared, because a reward that reached just one of them would leave two different
// balances.
TEST_F(RewardsTest, TheWelcomeRewardPaysTwoHundredOnceAndStoresTheFlagWithIt) {
  store().SetInt("PlayerScore", 30);
  auto* keeper = MakeKeeper();
  engine::GameObject* panel = Object("WelcomePanel");
  auto* reward = panel->AddComponent<First_timeReward>();
  engine::GameObject* claim = Object("Claim", panel);
  auto* button = claim->AddComponent<engine::Button>();
  reward->claimbtn = claim;
  reward->nextpanel = Object("Next", nullptr, false);
  reward->giftboxopen = Object("Open", panel, false);
  reward->giftboxclose = Object("Closed", panel);
  engine.Step();

  reward->claimreward();
  reward->claimreward();  // a second tap before anything happened
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(Saved("welcomereward"), 1);
  EXPECT_EQ(Saved("PlayerScore"), 230);
  EXPECT_EQ(keeper->score, 230);
  EXPECT_TRUE(reward->giftboxopen->activeSelf());
  // Paused in between: nothing is lost, the panel moves on once time runs.
  engine.time().timeScale = 0;
  // Five real seconds are more than the 3.4 s of game time that suffice below, so a panel that has
  // not moved on shows that its delay is counted in game time.
  RunReal(5);
  EXPECT_FALSE(reward->nextpanel->activeSelf());
  engine.time().timeScale = 1;
  engine.RunGameTime(3.4);
  EXPECT_TRUE(reward->nextpanel->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Saved("PlayerScore"), 230);

  // Already claimed in the store (a second welcome panel): nothing is paid.
  auto* again = Object("WelcomePanel2")->AddComponent<First_timeReward>();
  // The new component has no state of its own from the first claim, so its refusal has to come
  // from the stored welcomereward flag. None of its object fields is assigned, and claimreward
  // must get by without them.
  engine.Step();
  again->claimreward();
  EXPECT_EQ(Saved("PlayerScore"), 230);
}

// Three attempts follow one another: a video closed early, one that fails to display and one
// watched to the end. The order matters. If either of the first two left its reward pending, the
// third video could pay that as well and the balance would pass 600.
TEST_F(RewardsTest, TheGiftBoxAddsOneHundredPerCompletedVideoOnly) {
  MakeAds();
  store().SetInt("PlayerScore", 500);
  MakeKeeper();
  auto* gift = MakeGift();
  gift->Watchvideo_SecondMode();
  CloseVideoEarly();
  RunReal(1);
  EXPECT_EQ(Saved("PlayerScore"), 500);
  // A request needs a loaded video and the previous one is used up, so the loads are completed
  // again before the next attempt.
  FillLoads();
  gift->Watchvideo_SecondMode();
  sim->FailDisplay(engine::AdFormat::Rewarded, core_test::kVideo);  // the video cannot be shown
  engine.Step();
  RunReal(1);
  EXPECT_EQ(Saved("PlayerScore"), 500);
  engine.Step();
  FillLoads();
  gift->Watchvideo_SecondMode();
  WatchVideo();
  RunReal(0.6);
  EXPECT_EQ(Saved("PlayerScore"), 600);
  // The gift's score is the size of this payout, 100, and not the balance of 600.
  EXPECT_EQ(gift->score, 100);
  EXPECT_TRUE(gift->openbox->activeSelf());
  EXPECT_FALSE(gift->closebox->activeSelf());
  // The opened box stays for a while and the panel then closes by itself, at the latest 1.9 s of
  // game time after this point.
  engine.RunGameTime(1.9);
  EXPECT_FALSE(gift->gameObject().activeSelf());
  // What was paid is on disk: a new launch reads it.
  OpenStore();
  EXPECT_EQ(Saved("PlayerScore"), 600);
}

TEST_F(RewardsTest, TwoRequestsOneAfterTheOtherPayOnlyTheLast) {
  MakeAds();
  MakeKeeper();
  auto* gift = MakeGift();
  auto* counter = Object("Counter")->AddComponent<RewardedVideoCaller>();
  counter->Rewardtext = TextObject("CounterText");
  engine.Step();
  sim->Display(engine::AdFormat::Rewarded, core_test::kVideo);  // another screen's video is on
  gift->Watchvideo_SecondMode();                                // no video for the gift
  sim->Close(engine::AdFormat::Rewarded, core_test::kVideo);
  engine.Step();
  FillLoads();
  counter->showvideo();
  WatchVideo();
  RunReal(1);
  // A gift still waiting from its refused request would have been paid by the counter's video and
  // made this 100. The counter's own 500 goes to its amount and text and leaves PlayerScore alone.
  EXPECT_EQ(Saved("PlayerScore"), 0);
  EXPECT_EQ(counter->rewardamount, 500);
  EXPECT_EQ(counter->Rewardtext->text, "500");
}

// MakeAds is not called, so there is no ad driver to supply a video and the request ends in the
// notice.
TEST_F(RewardsTest, NoVideoShowsTheGiftsNoticeForOneSecond) {
  auto* gift = MakeGift();
  gift->Watchvideo_SecondMode();
  EXPECT_TRUE(gift->NoAdPanel->activeSelf());
  engine.RunGameTime(1.1);
  EXPECT_FALSE(gift->NoAdPanel->activeSelf());
}

TEST_F(RewardsTest, TheIdleWatcherPromptsEveryMaxIdleTimeWithoutATouchAndNeverWhilePaused) {
  auto* watcher = Object("Idle")->AddComponent<RewardManager>();
  watcher->NoVideo = Object("Prompt", nullptr, false);
  // Two prompts within 28.1 s put the interval at 14.05 s or less. The 13 s that stay quiet after
  // the touch below put it above 13 s.
  engine.RunGameTime(28.1);
  EXPECT_EQ(logs.Count("elseReward14"), 2);
  EXPECT_TRUE(watcher->NoVideo->activeSelf());
  // A touch resets the count.
  engine.RunGameTime(10);
  // The touch lasts exactly one frame, which has to be enough for the watcher to notice it.
  engine.input().touchCount = 1;
  engine.Step();
  engine.input().touchCount = 0;
  EXPECT_TRUE(logs.Contains("Time Reset"));
  // With prompts near 14 s and 28 s, the third would fall due about 4 s after the touch. Thirteen
  // quiet seconds show that the count began again from zero.
  engine.RunGameTime(13);
  EXPECT_EQ(logs.Count("elseReward14"), 2);
  // A mouse press counts once, when it goes down.
  engine.input().mouseButtons[0] = true;
  // The button is held for three frames but adds a single reset: the total of 2 is the touch plus
  // this press.
  engine.RunFrames(3);
  EXPECT_EQ(logs.Count("Time Reset"), 2);
  engine.input().mouseButtons[0] = false;
  // Paused: game time stands still, no prompt however long.
  engine.time().timeScale = 0;
  RunReal(60);
  EXPECT_EQ(logs.Count("elseReward14"), 2);
}

TEST_F(RewardsTest, GameCurrencyOnlyGrows) {
  auto* watcher = Object("Idle")->AddComponent<RewardManager>();
  struct Case {
    int before;
    int lo, hi;
  };
  // The gain lies between 75 and 99. From 0 that gives 75 to 99 and from -500 it gives -425 to
  // -401. From INT_MAX - 10 the sum would leave the int range, so it has to stop at INT_MAX.
  for (const Case& c : {Case{0, 75, 99}, Case{-500, -425, -401}, Case{INT_MAX - 10, INT_MAX, INT_MAX}}) {
    SCOPED_TRACE(c.before);
    // One watcher serves all three cases, so it must work from the stored value of the moment; a
    // balance remembered from its first frame would fail the second case.
    store().SetInt("GameCurrency", c.before);
    watcher->RewardRandom();
    engine.RunGameTime(1.0);
    // Nothing is saved after 1.0 s and the gain is there by 1.6 s, so the payout comes with a
    // delay.
    EXPECT_EQ(Saved("GameCurrency"), c.before);
    engine.RunGameTime(0.6);
    EXPECT_GE(Saved("GameCurrency"), c.lo);
    EXPECT_LE(Saved("GameCurrency"), c.hi);
  }
}

TEST_F(RewardsTest, TheCompletionPropStartsTheOfferAndItsAnimationHalfASecondLater) {
  auto* canvas = Object("Canvas")->AddComponent<CanvasManager>();
  // The canvas gets its first frame before the prop exists, so it is already running when the prop
  // starts the offer on it.
  engine.Step();
  auto* prop = Object("Prop")->AddComponent<RewardOnComplete>();
  auto* animator = Object("Anim")->AddComponent<engine::Animator>();
  // Disabled beforehand, so that finding it enabled later proves the prop did it.
  animator->SetEnabled(false);
  prop->myanimator = animator;
  engine.Step();
  EXPECT_TRUE(logs.Contains("scoreupdating"));
  EXPECT_EQ(canvas->score, 6 * canvas->coins);
  engine.RunGameTime(0.6);
  EXPECT_TRUE(animator->enabled());
}

// Gifts, wins, collections, offers and refuels in one scene: the saved
// balance is always the start plus what was paid minus what was spent.
TEST_F(RewardsTest, NoSequenceOfGiftWinAndRefuelLosesOrCreatesCoins) {
  MakeAds();
  store().SetInt("PlayerScore", 70);
  auto* keeper = MakeKeeper();
  auto* gift = MakeGift();
  auto* canvas = Object("Canvas")->AddComponent<CanvasManager>();
  auto* list = Object("LevelsManager")->AddComponent<Levels_Manager>();
  // The level hangs under an inactive parent: it counts as an entry of the list without being live
  // in the scene.
  list->Levels.push_back(Object("Level", Object("Templates", nullptr, false)));
  auto* parking = Object("ParkingController")->AddComponent<UI_managerParking>();
  engine.Step();
  // The test's own ledger. The steps below add up to 70 + 100 - 62 + 150 + 100 + 150 + coins - 62,
  // which is 446 plus the canvas's coins.
  int expected = 70;
  // Run after each step, so a wrong balance is reported at the step that caused it. It asks
  // ScoreManager::instance and not keeper, because a keeper made later takes over that place
  // halfway through.
  const auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(Saved("PlayerScore"), expected);
    EXPECT_EQ(ScoreManager::instance->score, expected);
  };
  gift->Watchvideo_SecondMode();
  WatchVideo();
  RunReal(0.6);
  expected += 100;
  check("gift");
  ASSERT_TRUE(keeper->SpendCoins(62));  // a refuel bought with coins
  expected -= 62;
  check("refuel");
  parking->newsuccess();
  expected += 150;
  check("win");
  // A second keeper made on demand in between holds the same balance.
  auto* other = Object("ScoreManager2")->AddComponent<ScoreManager>();
  engine.Step();
  EXPECT_EQ(other->score, expected);
  FillLoads();
  // The panel closes itself some time after paying, so it is switched on again whether or not that
  // has happened yet.
  gift->gameObject().SetActive(true);
  gift->Watchvideo_SecondMode();
  WatchVideo();
  RunReal(0.6);
  expected += 100;
  check("second gift");
  canvas->collectcoins();
  // The second collection in the same scene must add nothing: the ledger grows by 150 once.
  canvas->collectcoins();
  expected += 150;
  check("collect");
  canvas->startupdatingscore();
  canvas->updatescoreNOREWARD();
  expected += canvas->coins;
  check("offer");
  ASSERT_TRUE(ScoreManager::instance->SpendCoins(62));
  expected -= 62;
  check("second refuel");
  parking->newsuccess();  // a second completion pays nothing
  check("second win");
  OpenStore();
  EXPECT_EQ(Saved("PlayerScore"), expected);
}

}  // namespace

namespace {

TEST_F(RewardsTest, PopUpPropsSpawnTheControllersEmojiAtItsPlacesAndGo) {
  struct Case {
    const char* name;
    bool bike;
    bool gift;  // GiftBoxScript, else FirstStad
    int atCar, atBike;
  };
  // The last two figures count the clones at each place. The first-ad box puts one at the car's
  // place and, on a bike level, another at the bike's. The gift box makes two in either case: both
  // at the car's place on a car level, one at each place on a bike level.
  const Case cases[] = {
      {"first-ad box, car", false, false, 1, 0},
      {"first-ad box, bike", true, false, 1, 1},
      {"gift box, car", false, true, 2, 0},
      {"gift box, bike", true, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalScripts::bikelevel = c.bike;
    // The controller sits on an inactive object, so it serves as a holder of fields without
    // running a level. That is why instance is set by hand further down.
    auto* gc = Object("Controller", nullptr, false)->AddComponent<GameController>();
    engine::GameObject* templates = Object("Templates", nullptr, false);
    gc->FirstadBoxEmoji = Object("FirstadEmoji", templates);
    gc->GiftBoxEmoji = Object("GiftEmoji", templates);
    gc->EmojiClonePosition = &Object("CarPlace")->transform();
    gc->emojicloneposition2 = &Object("BikePlace")->transform();
    GameController::instance = gc;
    engine::GameObject* prop = Object("Prop");
    // The prop is expected to destroy itself. A Ref turns false when its object is gone, whereas
    // the raw pointer would be left dangling.
    const engine::Ref<engine::GameObject> propRef = prop;
    if (c.gift)
      prop->AddComponent<GiftBoxScript>()->giftboxcheck();
    else
      prop->AddComponent<FirstStad>()->firststadcheck();
    engine.Step();
    EXPECT_FALSE(propRef);
    EXPECT_EQ(gc->EmojiClonePosition->childCount(), c.atCar);
    EXPECT_EQ(gc->emojicloneposition2->childCount(), c.atBike);
    // The places go too, together with the clones under them, so the next case counts from zero.
    // Clearing instance afterwards also prepares the last part of the test, which needs it empty.
    for (auto* o : {&gc->gameObject(), templates, &gc->EmojiClonePosition->gameObject(),
                    &gc->emojicloneposition2->gameObject()})
      engine.Destroy(o);
    GameController::instance = nullptr;
    engine.Step();
  }
  // Without a transport controller the prop still goes, spawning nothing.
  const engine::Ref<engine::GameObject> prop = Object("Prop");
  prop->AddComponent<GiftBoxScript>()->giftboxcheck();
  engine.Step();
  EXPECT_FALSE(prop);
}

}  // namespace

namespace {

// The live button whose click calls `operation`, or null.
engine::Button* ButtonFor(engine::Engine& e, const std::string& operation) {
  engine::Button* found = nullptr;
  e.ForEachObject([&](engine::GameObject& o) {
    auto* b = o.activeInHierarchy() ? o.GetComponent<engine::Button>() : nullptr;
    // The first match is kept; later objects return early because the walk itself goes on. Hidden
    // buttons and those that refuse clicks are passed over, so a test cannot press what a player
    // could not.
    if (found || !b || !b->AcceptsClicks()) return;
    for (const auto& call : b->onClick.calls)
      if (call.operation == operation) found = b;
  });
  return found;
}

TEST_F(RewardsTest, TheGiftBoxOfBothLevelScenesPaysOneHundredForAVideo) {
  MakeAds();
  for (const char* scene : {"Parking", "Haulstead"}) {
    SCOPED_TRACE(scene);
    // Set before the scene is loaded, so that its components find the right mode when they start.
    GlobalScripts::Parking = std::string(scene) == "Parking";
    store().SetInt("PlayerScore", 10);
    // LoadSceneNow answers with an empty text on success. The later steps mean nothing without the
    // scene, hence ASSERT.
    ASSERT_EQ(engine.LoadSceneNow(scene), "");
    engine.Step();
    FillLoads();
    // Buttons are looked up by the operation they call, which puts the scene's own wiring under
    // test: the first click has to bring up a live video button.
    engine::Button* open = ButtonFor(engine, "showgiftbox");
    ASSERT_TRUE(open);
    open->OnPointerClick();
    engine::Button* watch = ButtonFor(engine, "Watchvideo_SecondMode");
    ASSERT_TRUE(watch);
    watch->OnPointerClick();
    WatchVideo();
    RunReal(0.6);
    EXPECT_EQ(Saved("PlayerScore"), 110);
    engine::Button* close = ButtonFor(engine, "ClosePanel");
    ASSERT_TRUE(close);
    close->OnPointerClick();
    // Closing the panel must leave the video button out of reach, so the lookup comes back null.
    EXPECT_FALSE(ButtonFor(engine, "Watchvideo_SecondMode"));
  }
}

}  // namespace
