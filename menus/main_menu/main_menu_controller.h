// MainMenuController: the menu scene. Switches its exclusive panels, directly
// or behind a fake loading bar with an ad placement; opens the welcome panel
// on a fresh install; hides the menu items and mode locks already unlocked;
// offers rewarded videos for "Cash", menu items, modes and levels; leads to
// the exit panel and quits; opens the store and privacy links.
//
// A tap that would start a second loading transition while one runs is
// ignored, and the play flows load the scene of the chosen mode's family.
#pragma once

#include <vector>

#include "menus/common/loading_counter.h"
#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"
#include "platform/media/audio.h"

#include "platform/media/audio_source.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace game {

class MainMenuController : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<MainMenuController> instance;

  static constexpr int kCashPerVideo = 100;
  static constexpr int kMenuItems = 6;  // items 0..5 behind LevelObjetsforwatchvideo
  static constexpr int kCoinGift = 6;   // Watchvideo_Coin index of the coin gift
  // The direct transport start: the loading panel for 6 s, the placement,
  // then 2 s more before the scene loads (game seconds).
  static constexpr double kDirectStartHold = 6;
  static constexpr double kDirectStartEnd = 2;

  std::vector<engine::Ref<engine::GameObject>> Panel;
  engine::Ref<engine::GameObject> firsttimereward, loading, LoadingP_Native, blackscreen;
  engine::Ref<engine::Text> Loadingtext;
  engine::Ref<engine::Slider> loadingFill;
  engine::Ref<engine::GameObject> ExitPanel, levelselectionp, LevelsContent, coinanimations;
  std::vector<engine::Ref<engine::GameObject>> LevelObjetsforwatchvideo;
  engine::Ref<engine::GameObject> SecondModeLock, ThirdModeLock, NoAdPanel;
  std::vector<engine::Ref<engine::GameObject>> buttons;
  std::vector<engine::Ref<engine::Text>> Earning;
  engine::Ref<engine::AudioSource> AudioPlayer, buttonSound;
  engine::AudioClipRef PlaySound;
  engine::Ref<engine::GameObject> ButtonClickSound;
  int Current = 0;  // level whose video unlock is pending
  int GAMEobj = 0;  // menu item of the pending coin offer

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void EnablePanel(engine::GameObject* panel);
  void EnablePanelAfterLoading(engine::GameObject* panel);
  void OnClickExit();
  engine::Routine EnableExitPanelAfterLoading();
  void OnClickYes();
  void levelselection();
  void GPScene();
  void OnRateButtonClicked();
  void OnMoreButtonClicked();
  void OnClickPrivacy();
  void OnClickWatchVideo();
  void Watchvideo_SecondMode();
  void Watchvideo_ThirdMode();
  void Watchvideo_Coin(int index);
  void OffObjectAfterwatchvideo(int currentlevel);
  void offgameobjectsAfterwatchvideo(int GameOBJ);
  void collectcoins();
  void StartModesLevelsWorking();
  void savePlayer();
  void selectFlag(int num);
  void levelcontent();
  void offNoAd();

  // Payout handlers of the rewarded offers (subscribed to videocomplete).
  void CashReward();
  void SecondModeReward();
  void ThirdModeReward();
  void CoinOfferReward();
  void offObjectWV();

  // The value menu item k's key holds once unlocked: 1 for items 0 and 1, k for 2..5.
  static int UnlockValue(int item);

  static void Bind(engine::ClassBuilder<MainMenuController>& c);

 private:
  engine::Routine PanelAfterLoading(engine::Ref<engine::GameObject> panel);
  engine::Routine DirectTransportStart();
  engine::Routine GrantMenuItemLater();
  void StopLevelsContent();
  void PlayClick();
  void HideAllPanels();
  void ShowNoVideo();
  void LoadFamilyScene();
  bool StartTransition();  // false while one runs
  LoadingCounter bar_;
  bool transitionRunning_ = false;
};

}  // namespace game
