// GameController: the fuel gauge and the fuel station. A level allows 62
// fuel units in all (n), bought with coins (1 coin a unit, through the coin
// keeper) or granted by a rewarded video; one refuel repetition runs at a time.
#include <cmath>
#include <string>

#include "ads/behaviours/main_ads_manager_controller.h"
#include "core/score/score_manager.h"
#include "core/support/scene_objects.h"
#include "core/transport/game_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/car_controller.h"

namespace game {

namespace {

// Fuel amounts are floats the vehicle changes continuously; a tank within
// this of 62 units, or above, counts as full.
constexpr float kFullTolerance = 0.01f;

// The limit works out at 61.99, so a tank at 61.995 counts as full and one at 61.9 does not.
bool TankFull(const engine::CarController& car) {
  return car.fuelTank >= GameController::kRefuelUnits - kFullTolerance;
}

// A kinematic body ignores physics forces, so the car cannot drive until this is cleared.
void Release(engine::CarController& car) {
  if (auto* body = car.rigidbody()) body->SetIsKinematic(false);
}

void AddUnit(const engine::Ref<engine::Slider>& slider) {
  if (slider) slider->SetValue(slider->value() + 1);
}

}  // namespace

// Without a current car the gauge keeps its last value.
void GameController::Update() {
  if (!fuelBar) return;
  if (auto* car = engine::CarController::Current()) fuelBar->SetValue(car->fuelTank);
}

// The balance must cover a full refuel of 62 coins even when fewer units remain, so 61 coins bring
// up the notice. Coins are then spent one by one in Refilling, not here.
void GameController::FuelBuyCoins() {
  ScoreManager* keeper = ScoreManager::Instance(engine());
  if (keeper->Balance() < kRefuelCoins) {
    SetActive(notEnoughCoins, true);
    return;
  }
  SetActive(pumpRefilBtn, false);
  SetActive(watchVideoFuel, false);
  SetActive(stopBtn, true);
  if (!isFuelling && n < kRefuelUnits) {
    isFuelling = true;
    InvokeRepeating("Refilling", kRefuelFirstUnit, kRefuelUnitEvery);
  }
  // The first unit is a second away, so cancelling here for a full tank means no coin has been
  // spent.
  auto* car = engine::CarController::Current();
  if (car && TankFull(*car)) {
    Release(*car);
    CancelInvoke("Refilling");
    isFuelling = false;
  }
}

void GameController::Refilling() {
  if (n >= kRefuelUnits) {
    FinishRefuel();
    return;
  }
  ScoreManager* keeper = ScoreManager::Instance(engine());
  // Payment comes before the unit is counted, so a failed payment adds no fuel.
  if (!keeper->SpendCoins(1)) {
    // The balance went below one coin since the refuel started: no free fuel.
    StopFueling();
    SetActive(notEnoughCoins, true);
    return;
  }
  n += 1;
  if (audioSource) {
    audioSource->clip = fuelSound;
    audioSource->Play();
  }
  // On the last unit n goes from 61 to 62 and FinishRefuel cancels the repetition, but the lines
  // below still run, so that paid unit reaches the texts, the slider and the tank. Calling it
  // after Play also lets its Stop silence the sound.
  if (n >= kRefuelUnits) FinishRefuel();
  SetText(meterFuel, std::to_string(n));
  SetText(moneyConsumed, std::to_string(n));
  AddUnit(FuelFill);
  if (auto* car = engine::CarController::Current()) car->fuelTank += 1;
  SetText(earning, std::to_string(keeper->score));
}

void GameController::FuelFillBtn() {
  // Earlier reward handlers are cleared first, so tapping twice does not leave refill registered
  // twice.
  MainAdsManagerController::removeall_rewardevent();
  MainAdsManagerController::videocomplete.Add(this, &GameController::refill);
  if (MainAdsManagerController::instance && MainAdsManagerController::instance->show_AD_Video()) return;
  SetActive(NoAdPanel, true);
  Invoke("offNoAd", kNoAdNotice);
}

// One video pays for every unit left under the cap: with n at 40 it starts a run of 22. Nothing
// starts without a current car or when its tank is already full.
void GameController::refill() {
  SetInteractable(pumpRefilBtn, false);
  SetInteractable(watchVideoFuel, false);
  auto* car = engine::CarController::Current();
  if (!isFuelling && n < kRefuelUnits && car && !TankFull(*car)) {
    SetInteractable(DriveBtn, false);
    isFuelling = true;
    InvokeRepeating("RefillingUsingWW", kRefuelFirstUnit, kRefuelUnitEvery);
  }
  if (car && TankFull(*car)) {
    Release(*car);
    CancelInvoke("RefillingUsingWW");
    isFuelling = false;
    return;
  }
  MainAdsManagerController::removeall_rewardevent();
}

void GameController::RefillingUsingWW() {
  if (n >= kRefuelUnits) {
    FinishRefuel();
    return;
  }
  n += 1;
  if (audioSource) {
    audioSource->clip = fuelSound;
    audioSource->Play();
  }
  if (n >= kRefuelUnits) FinishRefuel();
  SetText(meterFuel, std::to_string(n));
  AddUnit(FuelFill);
  if (auto* car = engine::CarController::Current()) car->fuelTank += 1;
}

void GameController::FinishRefuel() {
  if (audioSource) audioSource->Stop();
  SetInteractable(DriveBtn, true);
  // The coin path hid these buttons, so they are shown again, then disabled because the level's
  // units are used up.
  SetActive(pumpRefilBtn, true);
  SetActive(watchVideoFuel, true);
  SetInteractable(pumpRefilBtn, false);
  SetInteractable(watchVideoFuel, false);
  SetActive(stopBtn, false);
  StopRepetitions();
}

// Both names are cancelled because the callers do not track which refuel is running.
void GameController::StopRepetitions() {
  CancelInvoke("Refilling");
  CancelInvoke("RefillingUsingWW");
  isFuelling = false;
}

void GameController::StopFueling() {
  if (audioSource) audioSource->Stop();
  SetActive(pumpRefilBtn, true);
  SetActive(watchVideoFuel, true);
  if (n >= kRefuelUnits) {
    SetInteractable(pumpRefilBtn, false);
    SetInteractable(watchVideoFuel, false);
  }
  StopRepetitions();
  // A video refuel disabled the drive button; stopping it must not leave the car stuck.
  SetInteractable(DriveBtn, true);
  SetActive(stopBtn, false);
}

// The texts go back to 0 but n does not: after driving off at 30, the next unit shows 31.
void GameController::Drive() {
  if (audioSource) audioSource->Stop();
  SetText(meterFuel, "0");
  SetText(moneyConsumed, "0");
  StopRepetitions();
  if (auto* car = engine::CarController::Current()) {
    car->engineRunning = true;
    car->fuelInput = 1;
    car->check = 0;
    Release(*car);
  }
}

void GameController::offNoAd() { SetActive(NoAdPanel, false); }

engine::Routine GameController::Fuelfilling() {
  SetActive(fuelfilling, true);
  // Real time, so the cut-scene ends on schedule whatever the time scale is.
  co_await engine::WaitForSecondsRealtime{kFuelCutScene};
  SetActive(fuelfilling, false);
  newsuccess();
}

}  // namespace game
