// CanvasManager: the in-level canvas of both level families. Its panel
// buttons leave or resume the level through the fake loading bar with an ad
// break and a placement; its completion panel offers coins: a figure that
// counts down while the player decides, a watch-a-video button and the
// coin collection.
//
// The family is the controller that is in the scene (the parking controller,
// else the transport controller); only with neither do the mode flags decide.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace game {

class CanvasManager : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<CanvasManager> instance;

  engine::Ref<engine::GameObject> pausedPanel;      // hidden when resume completes
  engine::Ref<engine::GameObject> loadingGameplay;  // the loading panel
  engine::Ref<engine::GameObject> LoadingP_Native;  // native-ad placeholder of the loading panel
  engine::Ref<engine::GameObject> interstitial;     // the ad-break overlay
  engine::Ref<engine::Text> loading_Text;           // the value followed by "%"
  engine::Ref<engine::Slider> loadingFill;          // the bar, 0..99
  int coins = 0;                                    // base figure of the offer, 50..299
  int score = 0;                                    // the offer now, a multiple of coins
  engine::Ref<engine::Text> rewardtxt;              // shows coins
  engine::Ref<engine::Text> rewardVideotext;        // shows score
  engine::Ref<engine::Text> coinsText;              // the figure collected
  engine::Ref<engine::GameObject> Rewardpanel;      // the offer, hidden once collected
  engine::Ref<engine::GameObject> complete_panelButtons;
  engine::Ref<engine::GameObject> coinanimations;
  engine::Ref<engine::GameObject> NoAdPanel;  // the no-video notice
  int indexreward = 0;                        // what the pending video pays: 0 collect, 1 the offer

  static constexpr int kCoinsMin = 50;  // base figure, inclusive
  static constexpr int kCoinsMax = 299;

  void Awake() override;

  void OnNextTap();
  void OnResumeTap();
  void OnRestartTap();
  void OnMainTap();

  // Starts the offer count-down (6, 5, 4, 3, then 2 times coins over 7 s of
  // real time); a second call starts it again.
  void startupdatingscore();
  void OnClickWatchVideo(int index);
  // Video completed: the reward step after 0.5 s of real time.
  void increasetext();
  void offNoAd();

  // +150 coins, once per level.
  void collectcoins();
  // Takes the offer figure (after its video); the offer pays once per level.
  void updatescore();
  // Takes the base figure without a video; the offer pays once per level.
  void updatescoreNOREWARD();

  bool leaving() const { return leaving_; }
  // Takes the scene's leave guard (its own and the transport controller's).
  bool ClaimLeave();
  bool offerPaid() const { return offerPaid_; }

  static void Bind(engine::ClassBuilder<CanvasManager>& c);

 private:
  bool ParkingFamily() const;
  void ClickSound();
  void Leave(bool resume, std::function<void()> lastStep);
  void PayOffer(int figure);
  engine::Routine CountDown();
  engine::Routine RewardStep(int reward);
  void PayCollection();
  bool leaving_ = false;
  bool offerPaid_ = false;
  int paidOffer_ = 0;  // the figure the offer paid
  bool coinsCollected_ = false;
  int countDown_ = 0;  // routine id of the running count-down
};

}  // namespace game
