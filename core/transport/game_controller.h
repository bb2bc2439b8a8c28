// GameController: runs a level of the transport family (car transport and
// bike transport). One lives in the transport level scene as `instance`;
// level content, the controls, the timer, the canvas and the rewards reach
// it there and call its operations by name or switch its scene objects.
//
// The class is split by job over three sources:
//   game_controller.cpp        creation, scene start and the level set-up,
//                              the level flow: win, success dialog and rate
//                              prompt, failure, time-up, pause, resume,
//                              restart, next level, main menu
//   game_controller_fuel.cpp   fuel gauge and fuel station (coins and video)
//   game_controller_props.cpp  barriers and drive-off, seat belt, the second
//                              truck, small level actions
// The rules the level flow follows (set-up by level, unlock, next level,
// rate prompt) are tables in transport_rules.h.
#pragma once

#include <vector>

#include "core/support/loading_bar.h"
#include "core/transport/game_states.h"
#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"
#include "platform/media/audio_source.h"
#include "platform/render/data/sky.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace game {

class GameController : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using PlaceRef = engine::Ref<engine::Transform>;
  using TextRef = engine::Ref<engine::Text>;

  // --- statics
  static inline engine::LiveInstance<GameController> instance;
  struct SessionFlags {
    bool isGameOver = false;  // the level is won or failed; cleared at scene start
    bool rateUsFlag = false;  // the player went to rate; cleared at scene start and by the success dialog
  };
  static inline engine::SessionField<&SessionFlags::isGameOver> isGameOver;
  static inline engine::SessionField<&SessionFlags::rateUsFlag> rateUsFlag;

  // --- state
  GameStates State = GameStates::None;
  bool diaCalled = false;  // the failure dialog has been shown
  int CountDeadAI = 0;
  int n = 0;                // fuel units added in this level by either refuel
  bool isFuelling = false;  // a refuel repetition is running
  bool DEVELOPERMODE = false;
  int DEVELOPER_LEVEL_NUMBER = 0;

  // --- level set-up and panels
  std::vector<engine::SkyMaterial> Skyboxs;  // [0] default sky, [1] alternative sky
  ObjectRef GameCanvas;                      // the gameplay canvas, carrying the level timer
  ObjectRef RCCcanvas;                       // the driving-controls canvas
  ObjectRef ENGUINEBUTTON;                   // the engine-start button
  ObjectRef successPanel, failedPanel, pausedPanel;
  ObjectRef Rateuspanel, RateUsPanel;  // two rate panels; each operation names the one it uses
  ObjectRef loadingGameplay;           // covers the screen during scene changes
  ObjectRef LoadingP_Native;           // native-ad placeholder on the loading panel
  ObjectRef interstitial;              // the 2 s ad-break overlay
  TextRef loading_Text;                // the loading percentage
  engine::AudioClipRef lvlFail, buttonSound, barrierdownn, fuelSound;
  TextRef CountDeadAITxt, CountDeadCiviliansTxt;  // optional counters

  // --- objects the set-up tables switch or move
  ObjectRef DEFAULTTRUCK;  // hidden on levels 1, 8, 11, 17
  ObjectRef WATERPLANE;    // shown on levels 13, 19
  ObjectRef ship;          // hidden on level 14
  ObjectRef truck1;
  PlaceRef level8firstpartkinposition;  // where truck1 goes on level 7
  ObjectRef DummyTruckLvl13;
  PlaceRef DummyTruckPos13;  // where DummyTruckLvl13 goes on level 12
  ObjectRef hand, UperBArrier, Lowerbarrier;  // hidden when a restart begins

  // --- mechanics (fuel station, barriers, seat belt, second truck)
  ObjectRef FinishCamra, FinishCamraLvl11;
  ObjectRef BottumBarrier, barrierAnim1, barrierdown;
  ObjectRef Racebutton, WithoutRacebuttons;  // accelerate-only control and the full control set
  ObjectRef cameraanimatorbutton, truck2, ExtraL2Truck, Gamesound;
  ObjectRef seatbelt;
  std::vector<ObjectRef> playercontroller;  // controls to switch on
  std::vector<ObjectRef> parkhere;          // park-here markers to switch off
  ObjectRef fuelfilling;                    // the refuel cut-scene
  engine::Ref<engine::Slider> fuelBar;      // mirrors the car's fuel every frame
  engine::Ref<engine::Slider> FuelFill;     // the pump's slider, +1 per unit
  ObjectRef NoAdPanel, notEnoughCoins, loadingRewardPanel;
  engine::Ref<engine::Button> pumpRefilBtn, stopBtn, watchVideoFuel, DriveBtn;
  TextRef earning, moneyConsumed, meterFuel;
  engine::Ref<engine::AudioSource> audioSource;  // the pump's sound source

  // --- level content switched or read by the content behaviours
  ObjectRef TurnRight, Turnleft, L2P2, firstObject, secondfinishpoint, FirstObjectLvl11, Resetpositionbutton,
      pointchetpoint, fillingimage, thirdpoint;
  std::vector<ObjectRef> Checkpoints;
  std::vector<ObjectRef> AMAZINGNWOW;
  ObjectRef Truck;
  PlaceRef Ltwotruckposition;
  ObjectRef GoodJobImg, Dummycar1, playernew2;
  ObjectRef Face_Emoji, Heart_emoji, GiftBoxEmoji, YellowBrownBoxEmoji, FirstadBoxEmoji;  // pop-up templates
  PlaceRef EmojiClonePosition, emojicloneposition2;                                      // pop-up places

  // --- constants
  static constexpr int kRefuelUnits = 62;           // a level allows 62 units in all
  static constexpr int kRefuelCoins = 62;           // coins needed to start a coin refuel
  static constexpr float kRefuelFirstUnit = 1;      // game seconds
  static constexpr float kRefuelUnitEvery = 0.2f;   // game seconds
  static constexpr float kDriveOffWait = 3.5f;      // real seconds
  static constexpr float kFuelCutScene = 17.2f;     // real seconds
  static constexpr float kSeatBeltSeconds = 3;      // game seconds
  static constexpr float kNoAdNotice = 1;           // game seconds
  static constexpr float kRewardWaitPanel = 2;      // game seconds
  static constexpr float kControlsScale = 2.25f;
  static constexpr float kAdBreakSeconds = 2;       // real seconds, before success
  static constexpr float kSuccessDelay = 1.2f;      // game seconds, OnSuccessAfter()
  static constexpr float kSuccessDelayNoNext = 5;   // game seconds, OnSuccessAfter(int)
  static constexpr float kLevel2FirstWait = 1.5f;   // real seconds
  static constexpr float kLevel2SecondWait = 0.05f; // real seconds
  // The loading bar of resume, restart, next level and main menu: 0..69
  // every 0.06 s, the 2 s break, 70..99 every 0.05 s; 7.7 s of real time.
  static constexpr LoadingBarSteps kLoadingSteps{69, 0.06, 2, 70, 0.05, 99};

  // --- lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;  // the fuel gauge
  void OnDestroy() override;

  // --- level flow (game_controller.cpp)
  void OnFail();
  void AfterOnFail(float time);
  void Dia_TimesUp();
  void OnSuccess();
  void Dia_Success();
  void OnSuccessAfter();
  void OnSuccessAfter(int NoNext);
  void OnSuccessRate();
  void OnRatedUS();
  void OnLater();
  void Openrateuspanel();
  void RateUs();
  void newsuccess();
  void OnPauseTap();
  void OnResumeTap();
  void OnRestartTap();
  void OnMainTap();
  void OnNextTap();
  void StartLevel();
  void StartGame();
  void StartGamePlay();
  void DeadInfoClear();
  void ForUI_OnDeadAI();
  void GamePlayUI(int Active);

  // --- fuel station (game_controller_fuel.cpp)
  void FuelBuyCoins();
  void FuelFillBtn();
  void StopFueling();
  void Drive();
  void refill();  // rewarded-video completion handler
  void Refilling();
  void RefillingUsingWW();
  void offNoAd();
  engine::Routine Fuelfilling();

  // --- barriers, seat belt, small actions (game_controller_props.cpp)
  void UperBarriercontroller();
  void LowerBarriercontroller();
  engine::Routine ForUperBArrier();
  engine::Routine ForlowerBArrier();
  void seatbeltonoff();
  void OFFSEATBELT();
  void Level2();
  engine::Routine Level2Sequence();
  void cameraanimator();
  void COntroller();
  void parkheree();
  void RCCbutnScaleup();
  void DelayForReward();
  engine::Routine DelayForRewardPanel();
  void SceneLoAd();

  // --- read by tests and the content behaviours
  bool levelWon() const { return levelWon_; }
  bool loadingRunning() const { return loadingRunning_; }
  // The scene's one "leaving the level" guard, shared with the canvas's
  // buttons: true (and the guard taken) when no leave or resume runs yet.
  bool ClaimLeave();
  void ReleaseLeave() { loadingRunning_ = false; }
  // Won or failed: pause and resume no longer apply.
  bool levelOver() const { return levelWon_ || diaCalled; }

  static void Bind(engine::ClassBuilder<GameController>& c);

 private:
  enum class LeaveAction { Resume, Restart, MainMenu, NextLevel };
  void SetUpLevel(int level);
  void SendLevelStartEvent();
  void EnableLevelTimer(bool enabled);
  void StopLevelTimer();
  void PlayButtonSound();
  // Runs the fake loading bar, then the action's last step; taps that come
  // while a bar runs are ignored.
  bool BeginLeave(LeaveAction action);
  void LastStep(LeaveAction action);
  engine::Routine AdBreak();
  void ShowEarning();
  // The fuel station after the last unit: buttons shown but disabled, stop hidden.
  void FinishRefuel();
  void StopRepetitions();
  engine::Routine DriveOff(bool upper);
  void OnSuccessAfterChosen(float delay);

  bool levelWon_ = false;          // newsuccess ran in this scene
  bool successProgressDone_ = false;  // the success dialog's progress step ran in this scene
  bool loadingRunning_ = false;    // a leave or resume bar is running
};

}  // namespace game
