// UI_managerParking: runs a parking level (car or bike parking). It picks the
// camera, controls and sounds for the vehicle kind, pauses and resumes, pays
// and unlocks once on a win, and leaves the level (next level, restart, main
// menu) through the fake loading bar with its ad break.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"
#include "platform/media/audio_source.h"
#include "platform/ui/graphic.h"
#include "platform/vehicles/vehicle_button.h"

namespace game {

class UI_managerParking : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<UI_managerParking> instance;

  int levels = 0;  // GlobalScripts.ParkingLevelIndex when the scene started
  engine::Ref<engine::GameObject> RccCanvas, BikeCanvas;  // car and bike driving controls
  engine::Ref<engine::GameObject> RccCamera, bikeCamera;  // car and bike cameras
  engine::Ref<engine::GameObject> Enginebtn;              // engine start (from the second level on)
  engine::Ref<engine::GameObject> ControllerPanel;        // shown instead of Enginebtn on the first level
  engine::Ref<engine::GameObject> pausedPanel, CompletedPanel;
  engine::Ref<engine::GameObject> randomReward;  // the gift box panel
  engine::Ref<engine::AudioSource> bikeaudio;    // the bike's engine sound
  engine::Ref<engine::GameObject> loadingGameplay, LoadingP_Native, interstitial;
  engine::Ref<engine::Text> loading_Text;
  engine::Ref<engine::GameObject> Gamesound, fillingimage;  // switched by the finish zone
  engine::Ref<engine::Transform> EmojiClonePosition, emojicloneposition2;  // pop-up places
  std::vector<engine::Ref<engine::GameObject>> checkpoints;  // pop-up templates
  engine::Ref<engine::GameObject> bike;                      // placed by the parking vehicle loader
  engine::Ref<engine::VehicleButton> gasbutton;
  engine::Ref<engine::Text> clockText;           // the level's clock allowance left
  engine::Ref<engine::GameObject> failedPanel;   // shown when the clock runs out or a bump fails the level
  engine::Ref<engine::Text> failedTitle;         // the failed panel's reason

  void Awake() override;
  void Start() override;

  // Pause and resume; a level that is over has nothing to pause or resume.
  void OnPauseTap();
  void onresume();
  void OnNextTap();
  void OnRestartTap();
  void OnMainTap();
  // The level is won: completion panel, 150 coins and a new award figure,
  // and the unlock. Once per scene start; later calls do nothing.
  void newsuccess();

  void cameraon();
  void cameraoff();
  void canvason();
  void canvasoff();
  void playbikesound();
  void stopbikesound();
  void enginesound();
  void showgiftbox();
  // The engine button's and the first level's start button: hides both,
  // brings the driving controls and plays the start sounds.
  void StartDriving();
  // The clock ran out before the vehicle arrived: the failed panel, controls
  // off, the game paused. Nothing once the level is won.
  void OnTimeUp();
  // The vehicle hit something (a cone, a wall, a parked car): the failed
  // panel naming it ("You hit a cone"), as on time-up. Nothing once the
  // level is over.
  void OnVehicleHit(std::string reason);

  // A leave bar is running; taps on the leave buttons are ignored meanwhile.
  bool leaving() const { return leaving_; }
  bool won() const { return won_; }
  bool timedOut() const { return timeUp_; }
  bool failedOnHit() const { return hit_; }
  bool engineStarted() const { return engineStarted_; }
  // Won, out of time or failed on a hit: pause is refused and the engine button stays away.
  bool levelOver() const { return won_ || timeUp_ || hit_; }
  // Resume's engine button (nothing once the level is over).
  void ShowEngineButton();

  static void Bind(engine::ClassBuilder<UI_managerParking>& c);

 private:
  void Leave(std::function<void()> lastStep);
  bool leaving_ = false;
  bool won_ = false;
  bool timeUp_ = false;
  bool hit_ = false;
  void ShowFailed(const char* reason);
  bool engineStarted_ = false;
};

}  // namespace game
