// StartImagecontroller: the start-up screen. Plays the splash, waits for the
// privacy consent when the consent SDK asks for it (by freezing game time),
// starts the app-open ads, shows the first one once it has loaded, and loads
// build index 1. The sequence is a chain of delayed calls in game time:
//   0 s splash, consent poll every 1 s   6 s companyimagefadein (app-open ads)
//   10 s NextImage2   12 s NextImage3 (ad or wait)   16 s NextImage4 (only when
//   still waiting)   NextImage5 3 or 4 s later: build index 1.
// Its object carries the "Player" tag: the configuration reader finds it by
// that tag and calls On_NativeBanRun().
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"

namespace game {

class StartImagecontroller : public engine::Behaviour {
 public:
  struct SessionCount {
    int firstcount = 0;  // 0 at launch; 1 once the start-up screen has run in this launch
  };
  static inline engine::SessionField<&SessionCount::firstcount> firstcount;

  engine::Ref<engine::GameObject> startimage;  // the splash; its animator has the trigger "fadeout"
  engine::Ref<engine::GameObject> AddLoder;    // the ad-loading indicator
  engine::Ref<engine::GameObject> NativeBan;   // the native-ad placeholder
  engine::Ref<engine::GameObject> PrivacyObj;  // the in-game privacy panel

  void Awake() override;
  void Start() override;

  void Consentchk();
  engine::Routine ConsentObt();
  void companyimagefadein();
  void NextImage2();
  void NextImage3();
  void NextImage4();
  void NextImage5();
  void On_AgreeButton();
  void On_PrivacyButton();
  void On_NativeBanRun();
  void LoadOpnAd();

  static void Bind(engine::ClassBuilder<StartImagecontroller>& c);

 private:
  void BeginSplash();
  void FadeSplash();
  void InitialiseAppOpenAds();
  void ShowFirstAppOpenAd();
  void CheckConnection();
  bool passThrough_ = false;    // a later entry in the same launch: no splash
  bool appOpenStarted_ = false;  // app-open ads are initialised once per screen
};

}  // namespace game
