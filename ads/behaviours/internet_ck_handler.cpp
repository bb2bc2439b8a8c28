#include "ads/behaviours/internet_ck_handler.h"

#include "ads/behaviours/ad_runtime.h"
#include "platform/engine/engine.h"

namespace game {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void InternetCK_Handler::Bind(engine::ClassBuilder<InternetCK_Handler>& c) {
  c.field("WifiCanvas", &InternetCK_Handler::WifiCanvas, "the no-connection screen");
  c.field("PanelNoWifi", &InternetCK_Handler::PanelNoWifi, "panel with the confirmation button");
  c.field("PanelAlertWifi", &InternetCK_Handler::PanelAlertWifi, "panel shown while re-checking");
  c.field("BlackFScreen", &InternetCK_Handler::BlackFScreen, "black cover for app-open ads");
  c.op("On_NoWifiCanvas", &InternetCK_Handler::On_NoWifiCanvas, "opens the no-connection screen");
  c.op("wifi_okbtn", &InternetCK_Handler::wifi_okbtn, "confirmation button: checks the connection again");
  c.routine("CheckAgain", &InternetCK_Handler::CheckAgain, "the delayed re-check (real time)");
}

void InternetCK_Handler::Awake() {
  instance = this;
  engine().DontDestroyOnLoad(&gameObject());
}

bool InternetCK_Handler::isNetConnected() const { return IsOnline(engine()); }

void InternetCK_Handler::On_NoWifiCanvas() {
  time().timeScale = 0;
  SetActive(WifiCanvas, true);
  SetActive(PanelAlertWifi, false);
  SetActive(PanelNoWifi, true);
}

void InternetCK_Handler::wifi_okbtn() {
  if (isNetConnected()) {
    Close();
    return;
  }
  SetActive(PanelAlertWifi, true);
  SetActive(PanelNoWifi, false);
  StartCoroutine(CheckAgain());
}

engine::Routine InternetCK_Handler::CheckAgain() {
  co_await engine::WaitForSecondsRealtime{kRecheckSeconds};
  if (isNetConnected()) {
    Close();
  } else {
    SetActive(PanelAlertWifi, false);
    SetActive(PanelNoWifi, true);
  }
}

void InternetCK_Handler::Close() {
  time().timeScale = 1;
  SetActive(PanelAlertWifi, false);
  SetActive(PanelNoWifi, true);
  SetActive(WifiCanvas, false);
}

}  // namespace game
