// InternetCK_Handler: the modal no-connection screen. Opening it freezes the
// game (time scale 0); its confirmation button checks again, shows an alert
// for 5 s of real time while it waits, and lets the game go on (time scale 1)
// only once the device is online. It also carries the black cover that
// app-open ads put over the game.
#pragma once

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"
#include "platform/engine/live_access.h"

namespace game {

class InternetCK_Handler : public engine::Behaviour {
 public:
  static inline engine::LiveInstance<InternetCK_Handler> instance;

  engine::Ref<engine::GameObject> WifiCanvas;      // the whole screen; inactive while the game runs
  engine::Ref<engine::GameObject> PanelNoWifi;     // asks the player to connect; holds the confirm button
  engine::Ref<engine::GameObject> PanelAlertWifi;  // shown while a re-check waits
  engine::Ref<engine::GameObject> BlackFScreen;    // black cover switched by the app-open manager

  static constexpr float kRecheckSeconds = 5;  // real time

  void Awake() override;

  bool isNetConnected() const;
  void On_NoWifiCanvas();
  void wifi_okbtn();
  // Waits kRecheckSeconds of real time, then closes when online or offers
  // the confirmation again.
  engine::Routine CheckAgain();

  static void Bind(engine::ClassBuilder<InternetCK_Handler>& c);

 private:
  void Close();
};

}  // namespace game
