// GameController's names in the class database: every field the scene sets
// and every operation and routine that buttons, animation events, zone
// events and delayed calls reach by name.
#include "core/transport/game_controller.h"

namespace game {

// Each string here must stay spelled as its callers write it, for example "Refilling" in
// InvokeRepeating and CancelInvoke, since the compiler does not check one against the other.
// refill, DriveOff, Level2Sequence and DelayForRewardPanel have no entry because the code reaches
// them directly in C++, by member pointer or plain call.
void GameController::Bind(engine::ClassBuilder<GameController>& c) {
  using G = GameController;
  // State and developer settings.
  c.field("State", &G::State, "0 playing, 1 paused, won or failed");
  c.field("diaCalled", &G::diaCalled, "the failure dialog has been shown");
  c.field("CountDeadAI", &G::CountDeadAI, "dead-AI counter");
  // Coin and video units share this count, and neither StopFueling nor Drive resets it. After 20
  // coin units a video can add at most 42 more before the cap of 62 ends the refuel.
  c.field("n", &G::n, "fuel units added in this level");
  // FuelBuyCoins and refill start a repetition only while this is false, which keeps the coin and
  // the video repetition from running together. StopRepetitions clears it.
  c.field("isFuelling", &G::isFuelling, "a refuel repetition is running");
  c.field("DEVELOPERMODE", &G::DEVELOPERMODE, "plays DEVELOPER_LEVEL_NUMBER whatever was picked");
  c.field("DEVELOPER_LEVEL_NUMBER", &G::DEVELOPER_LEVEL_NUMBER, "level index forced by the override (0..19)");
  // Level set-up and panels.
  c.field("Skyboxs", &G::Skyboxs, "[default sky, alternative sky]");
  c.field("GameCanvas", &G::GameCanvas, "gameplay canvas carrying the level timer");
  c.field("RCCcanvas", &G::RCCcanvas, "driving-controls canvas");
  c.field("ENGUINEBUTTON", &G::ENGUINEBUTTON, "engine-start button");
  c.field("successPanel", &G::successPanel, "level-complete panel of the success dialog");
  c.field("failedPanel", &G::failedPanel, "failure panel");
  c.field("pausedPanel", &G::pausedPanel, "pause panel");
  // This name and RateUsPanel below differ only in letter case and have the same type, so swapping
  // the two would still compile.
  c.field("Rateuspanel", &G::Rateuspanel, "rate panel of Openrateuspanel");
  c.field("RateUsPanel", &G::RateUsPanel, "rate prompt of the delayed success");
  c.field("loadingGameplay", &G::loadingGameplay, "loading panel");
  c.field("LoadingP_Native", &G::LoadingP_Native, "native-ad placeholder on the loading panel");
  c.field("interstitial", &G::interstitial, "2 s ad-break overlay");
  c.field("loading_Text", &G::loading_Text, "loading percentage");
  c.field("lvlFail", &G::lvlFail, "failure jingle");
  c.field("buttonSound", &G::buttonSound, "button click");
  c.field("barrierdownn", &G::barrierdownn, "lower-barrier sound");
  c.field("fuelSound", &G::fuelSound, "pump sound");
  c.field("CountDeadAITxt", &G::CountDeadAITxt, "dead-AI counter text (optional)");
  c.field("CountDeadCiviliansTxt", &G::CountDeadCiviliansTxt, "dead-civilians counter text (optional)");
  // Objects the level set-up switches or moves.
  c.field("DEFAULTTRUCK", &G::DEFAULTTRUCK, "ready-placed truck, hidden on levels 1, 8, 11, 17");
  c.field("WATERPLANE", &G::WATERPLANE, "water, shown on levels 13, 19");
  c.field("ship", &G::ship, "ship prop, hidden on level 14");
  c.field("truck1", &G::truck1, "truck moved on level 7");
  // Level indexes count from 0, so index 7 is the eighth level, which is the number in the field's
  // name. DummyTruckLvl13 on index 12 follows the same pattern.
  c.field("level8firstpartkinposition", &G::level8firstpartkinposition, "where truck1 goes on level 7");
  c.field("DummyTruckLvl13", &G::DummyTruckLvl13, "parked truck shown on level 12");
  c.field("DummyTruckPos13", &G::DummyTruckPos13, "where the parked truck goes on level 12");
  c.field("hand", &G::hand, "pointing hand; hidden when a restart begins");
  c.field("UperBArrier", &G::UperBArrier, "upper barrier; hidden when a restart begins");
  c.field("Lowerbarrier", &G::Lowerbarrier, "lower barrier; hidden when a restart begins");
  // Mechanics.
  c.field("FinishCamra", &G::FinishCamra, "finish cut-scene camera");
  // DriveOff hides this camera on index 10 and FinishCamra on index 0, picking the member from its
  // kDriveOffEnd table.
  c.field("FinishCamraLvl11", &G::FinishCamraLvl11, "finish cut-scene camera of level index 10");
  c.field("BottumBarrier", &G::BottumBarrier, "animated lower barrier prop");
  c.field("barrierAnim1", &G::barrierAnim1, "barrier prop");
  c.field("barrierdown", &G::barrierdown, "barrier prop");
  c.field("Racebutton", &G::Racebutton, "accelerate-only control");
  // DriveOff switches this set off and then animates Racebutton, which leaves the player without
  // the full controls while the car drives itself.
  c.field("WithoutRacebuttons", &G::WithoutRacebuttons, "the full control set");
  c.field("cameraanimatorbutton", &G::cameraanimatorbutton, "camera button of the second-truck sequence");
  c.field("truck2", &G::truck2, "second truck");
  c.field("ExtraL2Truck", &G::ExtraL2Truck, "extra truck of the second-truck sequence");
  c.field("Gamesound", &G::Gamesound, "level music object");
  c.field("seatbelt", &G::seatbelt, "seat-belt prompt");
  c.field("playercontroller", &G::playercontroller, "controls switched on by COntroller");
  c.field("parkhere", &G::parkhere, "park-here markers switched off by parkheree");
  c.field("fuelfilling", &G::fuelfilling, "refuel cut-scene");
  // Update overwrites the slider from the current car's tank every frame, so a value set elsewhere
  // does not last. Left unset, Update returns at once.
  c.field("fuelBar", &G::fuelBar, "fuel gauge slider");
  // Each refuel unit moves this slider one step from whatever value it holds, so it counts units
  // independently of the gauge, which shows the tank.
  c.field("FuelFill", &G::FuelFill, "pump slider");
  c.field("NoAdPanel", &G::NoAdPanel, "no-video notice");
  c.field("notEnoughCoins", &G::notEnoughCoins, "not-enough-coins notice");
  c.field("loadingRewardPanel", &G::loadingRewardPanel, "reward wait panel");
  // A coin refuel hides this button and the video button, while a video refuel leaves them visible
  // but disabled. FinishRefuel therefore has to set both the active and the interactable state.
  c.field("pumpRefilBtn", &G::pumpRefilBtn, "buy fuel with coins");
  c.field("stopBtn", &G::stopBtn, "stop refuelling");
  c.field("watchVideoFuel", &G::watchVideoFuel, "refuel by video");
  // refill disables this button while video units run. FinishRefuel and StopFueling enable it
  // again, so both ways of ending a refuel let the player leave.
  c.field("DriveBtn", &G::DriveBtn, "drive off");
  c.field("earning", &G::earning, "coin balance text");
  c.field("moneyConsumed", &G::moneyConsumed, "coins spent text");
  c.field("meterFuel", &G::meterFuel, "units added text");
  c.field("audioSource", &G::audioSource, "pump sound source");
  // Level content.
  c.field("TurnRight", &G::TurnRight, "level content");
  c.field("Turnleft", &G::Turnleft, "level content");
  c.field("L2P2", &G::L2P2, "second part of a two-part level");
  c.field("firstObject", &G::firstObject, "level content");
  c.field("secondfinishpoint", &G::secondfinishpoint, "level content");
  c.field("FirstObjectLvl11", &G::FirstObjectLvl11, "level content");
  c.field("Resetpositionbutton", &G::Resetpositionbutton, "level content");
  c.field("pointchetpoint", &G::pointchetpoint, "level content");
  c.field("fillingimage", &G::fillingimage, "level content");
  c.field("thirdpoint", &G::thirdpoint, "level content");
  c.field("Checkpoints", &G::Checkpoints, "checkpoint pop-up templates");
  c.field("AMAZINGNWOW", &G::AMAZINGNWOW, "praise pop-up templates");
  c.field("Truck", &G::Truck, "level content");
  c.field("Ltwotruckposition", &G::Ltwotruckposition, "place the truck goes to");
  c.field("GoodJobImg", &G::GoodJobImg, "level content");
  c.field("Dummycar1", &G::Dummycar1, "level content");
  c.field("playernew2", &G::playernew2, "level content");
  c.field("Face_Emoji", &G::Face_Emoji, "pop-up template");
  c.field("Heart_emoji", &G::Heart_emoji, "pop-up template");
  c.field("GiftBoxEmoji", &G::GiftBoxEmoji, "pop-up template");
  c.field("YellowBrownBoxEmoji", &G::YellowBrownBoxEmoji, "pop-up template");
  c.field("FirstadBoxEmoji", &G::FirstadBoxEmoji, "pop-up template");
  c.field("EmojiClonePosition", &G::EmojiClonePosition, "pop-up place, every level");
  c.field("emojicloneposition2", &G::emojicloneposition2, "second pop-up place, bike levels");

  // Level flow.
  c.op("OnFail", &G::OnFail, "fails the level (the dialog once)");
  c.op("AfterOnFail", &G::AfterOnFail, "fails the level after a game-time delay");
  c.op("Dia_TimesUp", &G::Dia_TimesUp, "time-up: stops the routines, pauses, shows the failure panel");
  c.op("OnSuccess", &G::OnSuccess, "the success dialog with its ad break");
  c.op("Dia_Success", &G::Dia_Success, "shows the success panel and raises the car progress up to 9");
  // OnSuccessAfter is overloaded, so the cast is needed to tell the compiler which member pointer
  // to take. This entry is the form without an argument.
  c.op("OnSuccessAfter", static_cast<void (G::*)()>(&G::OnSuccessAfter), "the success dialog or the rate prompt, 1.2 s later");
  // The same name is registered a second time for the form that takes an int, so a caller that
  // passes an argument gets the longer delay.
  c.op("OnSuccessAfter", static_cast<void (G::*)(int)>(&G::OnSuccessAfter), "as OnSuccessAfter, 5 s later; non-zero steps the level back");
  c.op("OnSuccessRate", &G::OnSuccessRate, "shows the rate prompt");
  c.op("OnRatedUS", &G::OnRatedUS, "rate button: opens the store page and the success dialog");
  c.op("OnLater", &G::OnLater, "later button: the success dialog");
  c.op("Openrateuspanel", &G::Openrateuspanel, "the rate panel once, and the success dialog");
  c.op("RateUs", &G::RateUs, "opens the game's store page");
  c.op("newsuccess", &G::newsuccess, "the level is won: completion panel, 150 coins, unlock");
  c.op("OnPauseTap", &G::OnPauseTap, "pauses the level");
  c.op("OnResumeTap", &G::OnResumeTap, "resumes after the loading bar");
  c.op("OnRestartTap", &G::OnRestartTap, "restarts after the loading bar");
  c.op("OnMainTap", &G::OnMainTap, "main menu after the loading bar");
  c.op("OnNextTap", &G::OnNextTap, "next level after the loading bar");
  c.op("StartLevel", &G::StartLevel, "time scale 1");
  c.op("StartGame", &G::StartGame, "as StartGamePlay");
  c.op("StartGamePlay", &G::StartGamePlay, "time scale 1, playing");
  c.op("DeadInfoClear", &G::DeadInfoClear, "clears the dead counters");
  c.op("ForUI_OnDeadAI", &G::ForUI_OnDeadAI, "shows the dead-AI counter");
  c.op("GamePlayUI", &G::GamePlayUI, "hides the driving controls (argument ignored)");
  // Fuel station.
  c.op("FuelBuyCoins", &G::FuelBuyCoins, "buys fuel with coins");
  // The tap itself adds no fuel: it hooks refill to the video's completion event and asks for the
  // video. When none can be shown, the player gets the no-video notice for a second.
  c.op("FuelFillBtn", &G::FuelFillBtn, "refuels for a rewarded video");
  c.op("StopFueling", &G::StopFueling, "stops refuelling");
  c.op("Drive", &G::Drive, "drives off from the station");
  // FuelBuyCoins schedules this by its string, the first unit after 1 s and the others 0.2 s
  // apart. A full run of 62 units thus takes 1 + 61 x 0.2 = 13.2 s of game time.
  c.op("Refilling", &G::Refilling, "one coin-bought unit (repeated)");
  // It keeps the pace of Refilling but spends no coins. It has its own name so that the two
  // repetitions can be scheduled and cancelled separately.
  c.op("RefillingUsingWW", &G::RefillingUsingWW, "one video-granted unit (repeated)");
  // FuelFillBtn schedules this by name one second after it shows the notice.
  c.op("offNoAd", &G::offNoAd, "hides the no-video notice");
  // Registered as a routine because it waits 17.2 real seconds for the cut-scene before it calls
  // newsuccess.
  c.routine("Fuelfilling", &G::Fuelfilling, "refuel cut-scene, then the level win");
  // Barriers, seat belt, small actions.
  c.op("UperBarriercontroller", &G::UperBarriercontroller, "upper barrier down, then the drive-off");
  c.op("LowerBarriercontroller", &G::LowerBarriercontroller, "lower barrier down, then the drive-off");
  // This and ForlowerBArrier are thin wrappers that give the shared DriveOff a name without a
  // parameter. They differ in the flag they pass, which decides whether the steering buttons are
  // released and the gas image is hidden.
  c.routine("ForUperBArrier", &G::ForUperBArrier, "drive-off after the upper barrier");
  c.routine("ForlowerBArrier", &G::ForlowerBArrier, "drive-off after the lower barrier");
  c.op("seatbeltonoff", &G::seatbeltonoff, "shows the seat-belt prompt for 3 s");
  // seatbeltonoff schedules this by its string, so renaming the entry would leave the prompt on
  // screen.
  c.op("OFFSEATBELT", &G::OFFSEATBELT, "hides the seat-belt prompt");
  c.op("Level2", &G::Level2, "second-truck sequence");
  c.op("cameraanimator", &G::cameraanimator, "plays the finish camera animation");
  c.op("COntroller", &G::COntroller, "shows the player controls");
  c.op("parkheree", &G::parkheree, "hides the park-here markers");
  // The scale is set, not multiplied, so calling this twice still gives 2.25.
  c.op("RCCbutnScaleup", &G::RCCbutnScaleup, "scales the driving controls to 2.25");
  // The wait counts game time, so a time scale of 0 keeps the panel up until time runs again.
  c.op("DelayForReward", &G::DelayForReward, "shows the reward wait panel for 2 s");
  c.op("SceneLoAd", &G::SceneLoAd, "reloads the transport level scene");
}

}  // namespace game
