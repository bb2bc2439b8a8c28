#include "menus/startup/start_imagecontroller.h"

#include "ads/behaviours/ad_runtime.h"
#include "ads/behaviours/adscaller.h"
#include "ads/behaviours/app_open_ad_manager.h"
#include "ads/behaviours/internet_ck_handler.h"
#include "ads/config/ad_ids.h"
#include "core/progress/prefs.h"
#include "core/progress/saved_keys.h"
#include "core/progress/scene_names.h"
#include "menus/common/open_link.h"
#include "menus/startup/loading_fill.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/sdk/consent.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/animator.h"

namespace game {

namespace {

bool ConsentIs(const engine::Engine& e, engine::ConsentStatus status) {
  const auto* consent = e.Service<engine::Consent>();
  return consent && consent->Status() == status;
}

}  // namespace

void StartImagecontroller::Bind(engine::ClassBuilder<StartImagecontroller>& c) {
  c.field("startimage", &StartImagecontroller::startimage, "the splash image (animator trigger \"fadeout\")");
  c.field("AddLoder", &StartImagecontroller::AddLoder, "the ad-loading indicator");
  c.field("NativeBan", &StartImagecontroller::NativeBan, "the native-ad placeholder");
  c.field("PrivacyObj", &StartImagecontroller::PrivacyObj, "the privacy panel");
  c.op("Consentchk", &StartImagecontroller::Consentchk, "one consent poll (every 1 s)");
  c.routine("ConsentObt", &StartImagecontroller::ConsentObt, "waits in real time until consent is obtained");
  c.op("companyimagefadein", &StartImagecontroller::companyimagefadein, "6 s: starts the app-open ads");
  c.op("NextImage2", &StartImagecontroller::NextImage2, "10 s: connectivity check");
  c.op("NextImage3", &StartImagecontroller::NextImage3, "12 s: first app-open ad, or wait");
  c.op("NextImage4", &StartImagecontroller::NextImage4, "16 s: first app-open ad, if it came late");
  c.op("NextImage5", &StartImagecontroller::NextImage5, "loads build index 1");
  c.op("On_AgreeButton", &StartImagecontroller::On_AgreeButton, "privacy panel: agree");
  c.op("On_PrivacyButton", &StartImagecontroller::On_PrivacyButton, "privacy panel: opens the privacy page");
  c.op("On_NativeBanRun", &StartImagecontroller::On_NativeBanRun, "shows the native-ad placeholder");
  c.op("LoadOpnAd", &StartImagecontroller::LoadOpnAd, "starts the app-open ads when they are on");
}

void StartImagecontroller::Awake() {
  if (firstcount != 0) {  // already run in this launch: straight on
    passThrough_ = true;
    engine().LoadScene(scenes::kMenuIndex);
    return;
  }
  firstcount = 1;
  BeginSplash();
}

void StartImagecontroller::Start() {
  if (passThrough_) return;
  FadeSplash();
  if (auto* device = engine().Service<engine::Device>()) device->SetNeverSleep(true);
  CheckConnection();
}

void StartImagecontroller::BeginSplash() {
  if (PrivacyObj) PrivacyObj->SetActive(false);
  for (auto* o : {startimage.get(), AddLoder.get(), NativeBan.get()})
    if (o) o->SetActive(true);
  InvokeRepeating("Consentchk", 1, 1);
  Invoke("companyimagefadein", 6);
}

// The splash's animator takes the trigger once it is enabled, which in a
// scene being loaded happens after this behaviour's creation: so at start.
void StartImagecontroller::FadeSplash() {
  if (startimage)
    if (auto* anim = startimage->GetComponent<engine::Animator>()) anim->SetTrigger("fadeout");
}

void StartImagecontroller::Consentchk() {
  if (!ConsentIs(engine(), engine::ConsentStatus::Required)) return;
  CancelInvoke("Consentchk");
  StartCoroutine("ConsentObt");
  if (Adscaller::instance && Adscaller::instance->checkisbanner) Adscaller::instance->hide_admob_smartbanner();
  time().timeScale = 0;
}

engine::Routine StartImagecontroller::ConsentObt() {
  while (true) {
    co_await engine::WaitForSecondsRealtime{1};
    if (ConsentIs(engine(), engine::ConsentStatus::Obtained)) break;
  }
  time().timeScale = 1;
  AdDebugLog(log(), "EndConsentObt");
}

void StartImagecontroller::companyimagefadein() {
  if (AdIDs::checkopen_ad) InitialiseAppOpenAds();
  Invoke("NextImage2", 4);
}

void StartImagecontroller::NextImage2() {
  CheckConnection();
  Invoke("NextImage3", 2);
}

void StartImagecontroller::NextImage3() {
  Log("4 ");
  if (AppOpenAdManager::first_appOpen) {
    Invoke("NextImage4", 4);
    return;
  }
  ShowFirstAppOpenAd();
  Invoke("NextImage5", 3);
}

void StartImagecontroller::NextImage4() {
  CheckConnection();
  if (!AppOpenAdManager::first_appOpen) {
    ShowFirstAppOpenAd();
    Invoke("NextImage5", 3);
  } else {
    Invoke("NextImage5", 4);
  }
}

void StartImagecontroller::NextImage5() {
  CheckConnection();
  CancelInvoke();  // the consent poll ends with the screen
  engine().LoadScene(scenes::kMenuIndex);
}

void StartImagecontroller::On_AgreeButton() {
  Prefs(engine()).SetInt(keys::Skip_Button, 0);
  Prefs(engine()).SetInt(keys::GDPRConsentAd, 1);
  // Start over from the splash: the steps already pending are dropped first,
  // so the chain runs once and build index 1 is loaded once.
  CancelInvoke();
  BeginSplash();
  FadeSplash();
}

void StartImagecontroller::On_PrivacyButton() { OpenPrivacyPage(engine()); }

void StartImagecontroller::On_NativeBanRun() {
  if (NativeBan) NativeBan->SetActive(true);
}

void StartImagecontroller::LoadOpnAd() {
  AdDebugLog(log(), "LoadCall");
  if (AdIDs::checkopen_ad) InitialiseAppOpenAds();
}

void StartImagecontroller::InitialiseAppOpenAds() {
  if (appOpenStarted_) return;  // a second initialisation would double every callback
  appOpenStarted_ = true;
  AppOpenAdManager::Instance(engine()).InitializeAppOpenAds();
}

void StartImagecontroller::ShowFirstAppOpenAd() {
  AppOpenAdManager::Instance(engine()).ShowAdIfAvailable("StartImagecontroller");
  if (LoadingFill::instance) LoadingFill::instance->delay = 0.005f;
}

void StartImagecontroller::CheckConnection() {
  if (InternetCK_Handler::instance && !InternetCK_Handler::instance->isNetConnected())
    InternetCK_Handler::instance->On_NoWifiCanvas();
}

}  // namespace game
