// Every name that scenes, buttons, animation events, zone events and calls by
// name use for the transport level's behaviours is in the class database, so
// a rename never slips through.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "platform/engine/engine.h"

namespace {

struct ClassNames {
  const char* cls;
  std::vector<const char*> fields;
  std::vector<const char*> ops;
  std::vector<const char*> routines;
};

const ClassNames kNames[] = {
    {"GameController",
     {"State", "diaCalled", "CountDeadAI", "n", "isFuelling", "DEVELOPERMODE", "DEVELOPER_LEVEL_NUMBER", "Skyboxs",
      "GameCanvas", "RCCcanvas", "ENGUINEBUTTON", "successPanel", "failedPanel", "pausedPanel", "Rateuspanel",
      "RateUsPanel", "loadingGameplay", "LoadingP_Native", "interstitial", "loading_Text", "lvlFail", "buttonSound",
      "barrierdownn", "fuelSound", "CountDeadAITxt", "CountDeadCiviliansTxt", "DEFAULTTRUCK", "WATERPLANE", "ship",
      "truck1", "level8firstpartkinposition", "DummyTruckLvl13", "DummyTruckPos13", "hand", "UperBArrier",
      "Lowerbarrier", "FinishCamra", "FinishCamraLvl11", "BottumBarrier", "barrierAnim1", "barrierdown", "Racebutton",
      "WithoutRacebuttons", "cameraanimatorbutton", "truck2", "ExtraL2Truck", "Gamesound", "seatbelt",
      "playercontroller", "parkhere", "fuelfilling", "fuelBar", "FuelFill", "NoAdPanel", "notEnoughCoins",
      "pumpRefilBtn", "stopBtn", "watchVideoFuel", "DriveBtn", "earning", "moneyConsumed", "meterFuel", "audioSource",
      "loadingRewardPanel", "TurnRight", "Turnleft", "L2P2", "firstObject", "secondfinishpoint", "FirstObjectLvl11",
      "Resetpositionbutton", "pointchetpoint", "fillingimage", "thirdpoint", "Checkpoints", "AMAZINGNWOW", "Truck",
      "Ltwotruckposition", "GoodJobImg", "Dummycar1", "playernew2", "Face_Emoji", "Heart_emoji", "GiftBoxEmoji",
      "YellowBrownBoxEmoji", "FirstadBoxEmoji", "EmojiClonePosition", "emojicloneposition2"},
     {"OnFail", "AfterOnFail", "Dia_TimesUp", "OnSuccess", "Dia_Success", "OnSuccessAfter", "OnSuccessRate",
      "OnRatedUS", "OnLater", "Openrateuspanel", "RateUs", "newsuccess", "OnPauseTap", "OnResumeTap", "OnRestartTap",
      "OnMainTap", "OnNextTap", "StartLevel", "StartGame", "StartGamePlay", "DeadInfoClear", "ForUI_OnDeadAI",
      "GamePlayUI", "FuelBuyCoins", "FuelFillBtn", "StopFueling", "Drive", "Refilling", "RefillingUsingWW", "offNoAd",
      "UperBarriercontroller", "LowerBarriercontroller", "seatbeltonoff", "OFFSEATBELT", "Level2", "cameraanimator",
      "COntroller", "RCCbutnScaleup", "parkheree", "DelayForReward", "SceneLoAd"},
     {"Fuelfilling", "ForUperBArrier", "ForlowerBArrier"}},
    {"UIControlsManager",
     {"Gasbutton", "brakeButton", "leftbtn", "rigjtbtn", "RCCcanvas", "bikeCanvas", "RCCcamrea", "bikeCamera",
      "MainCamera", "engine", "bike", "randomReward", "Completedpanel", "truckPlankuper", "truckPlanklower",
      "truck2upperplank", "truck2lowerplank", "rcc"},
     {"RCCcanvasoff", "Rcccanvason", "EngineStartt", "engineon", "bikelevel", "truckplankcloseuper", "showgiftbox",
      "FuelFillBtn", "LeveltwiendPosition"},
     {}},
    {"TimeController", {"timeToCompleteLevels", "timecounterText", "timercountersound"}, {}, {}},
    {"timeonnn", {}, {"onScriptt", "timecontrol"}, {}},
    {"CameraScript", {"TPSDistance", "TPSHeight", "TPSPitchAngle", "TPSMinimumFOV", "TPSAutofocus"}, {}, {}},
    {"BGM_Manager",
     {"oneshots", "emojisound", "goodjobgirl", "finishpoint", "checkpointsound", "enginesound", "hooksound",
      "barrierdown", "portal", "btnsound"},
     {"playoneshot", "playhooksound"},
     {}},
    {"ScoreManager",
     {"score", "randomScore", "scoreText", "NextUIText"},
     {"LoadScore", "UpdateScoreText", "SaveScore", "IncreaseScore", "IncreaseUitext", "firsttimereward", "ResetScore"},
     {}},
};

TEST(BoundNames, EveryNameTheTransportLevelBindsIsRegistered) {
  engine::Engine e;
  engine::ClassDb& db = e.classDb();
  game::app::RegisterAllTypes(db);
  for (const auto& names : kNames) {
    SCOPED_TRACE(names.cls);
    const engine::ClassInfo* info = db.Find(names.cls);
    ASSERT_NE(info, nullptr);
    for (const char* f : names.fields) EXPECT_NE(info->FindField(f), nullptr) << "field " << f;
    for (const char* op : names.ops) EXPECT_FALSE(info->FindOps(op).empty()) << "operation " << op;
    for (const char* r : names.routines) EXPECT_NE(info->FindRoutine(r), nullptr) << "routine " << r;
  }
  const engine::ClassInfo* controller = db.Find("GameController");
  ASSERT_NE(controller, nullptr);
  EXPECT_NE(controller->FindOp("OnSuccessAfter", engine::ArgType::Int), nullptr) << "OnSuccessAfter(int NoNext)";
  EXPECT_NE(controller->FindOp("AfterOnFail", engine::ArgType::Float), nullptr);
  EXPECT_NE(controller->FindOp("GamePlayUI", engine::ArgType::Int), nullptr);
}

}  // namespace
