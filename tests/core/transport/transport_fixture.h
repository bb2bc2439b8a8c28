// A transport level built in code: the controller with its panels and
// loading objects, the controls manager with both canvases and the planks,
// the gameplay canvas with the level timer, a coin keeper and a car on a
// ground box. Tests set GlobalScripts and the store first, then Start().
#pragma once

#include <string>

#include "core/controls/ui_controls_manager.h"
#include "core/score/score_manager.h"
#include "core/transport/game_controller.h"
#include "core/transport/time_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/sdk/analytics.h"
#include "platform/ui/canvas.h"
#include "platform/vehicles/car_controller.h"
#include "tests/core/core_test_fixture.h"

namespace transport_test {

// Records analytics events.
class RecordingAnalytics : public engine::Analytics {
 public:
  void LogEvent(const std::string& name) override { events.push_back(name); }
  void LogEvent(const std::string& name, const std::vector<engine::AnalyticsParameter>&) override {
    events.push_back(name);
  }
  std::vector<std::string> events;
};

class TransportTest : public core_test::CoreTest {
 protected:
  explicit TransportTest(double frameStep = 1.0 / 60.0) : CoreTest(frameStep) {
    auto recorder = std::make_unique<RecordingAnalytics>();
    analytics = recorder.get();
    engine.Provide<engine::Analytics>(std::move(recorder));
    Object("Ground")->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
    engine.FindByPath("Ground")->transform().SetPosition({0, -0.5f, 0});
  }

  engine::GameObject* Hidden(const std::string& name) { return Object(name, nullptr, false); }
  template <class W>
  W* Widget(const std::string& name, bool active = true) {
    return Object(name, nullptr, active)->AddComponent<W>();
  }

  // Builds the level; the controller is created inactive so its fields are
  // set before it wakes, as a scene file does.
  void Build() {
    gameCanvas = Object("GameCanvas");
    timer = gameCanvas->AddComponent<game::TimeController>();
    timer->timeToCompleteLevels.assign(20, 60);
    timer->timecounterText = TextObject("Clock");
    timer->timercountersound = Hidden("Tick");

    controls = Object("Controls")->AddComponent<game::UIControlsManager>();
    controls->RCCcanvas = Object("RCCcanvas");
    controls->bikeCanvas = Hidden("BikeCanvas");
    controls->RCCcamrea = Hidden("CarCamera");
    controls->bikeCamera = Hidden("BikeCamera");
    controls->Completedpanel = Hidden("Completed");
    for (auto* plank : {&controls->truckPlankuper, &controls->truckPlanklower, &controls->truck2upperplank,
                        &controls->truck2lowerplank})
      *plank = Hidden("Plank");
    controls->Gasbutton = Button(engine::ButtonKind::Gas);
    controls->brakeButton = Button(engine::ButtonKind::Brake);
    controls->leftbtn = Button(engine::ButtonKind::Left);
    controls->rigjtbtn = Button(engine::ButtonKind::Right);

    keeper = Object("ScoreManager")->AddComponent<game::ScoreManager>();

    engine::GameObject* object = Hidden("GameController");
    object->AddComponent<engine::AudioSource>()->playOnAwake = false;
    c = object->AddComponent<game::GameController>();
    c->GameCanvas = gameCanvas;
    c->RCCcanvas = controls->RCCcanvas;
    c->ENGUINEBUTTON = Object("EngineButton");
    for (auto* panel : {&c->successPanel, &c->failedPanel, &c->pausedPanel, &c->Rateuspanel, &c->RateUsPanel,
                        &c->loadingGameplay, &c->LoadingP_Native, &c->interstitial, &c->NoAdPanel,
                        &c->notEnoughCoins, &c->loadingRewardPanel, &c->seatbelt, &c->fuelfilling})
      *panel = Hidden("Panel");
    c->loading_Text = TextObject("LoadingText");
    c->earning = TextObject("Earning");
    c->Skyboxs = {engine::SkyMaterial::Flat({0, 0, 1, 1}, "Day"), engine::SkyMaterial::Flat({1, 0.5f, 0, 1}, "Dusk")};
    for (auto* prop : {&c->DEFAULTTRUCK, &c->ship, &c->truck1, &c->hand, &c->UperBArrier, &c->Lowerbarrier})
      *prop = Object("Prop");
    c->WATERPLANE = Hidden("Water");
    c->DummyTruckLvl13 = Hidden("DummyTruck");
    c->level8firstpartkinposition = &Object("Truck1Spot")->transform();
    c->level8firstpartkinposition->SetPosition({5, 0, 9});
    c->DummyTruckPos13 = &Object("DummySpot")->transform();
    c->DummyTruckPos13->SetPosition({-3, 0, 4});
  }

  engine::VehicleButton* Button(engine::ButtonKind kind) {
    auto* b = Object("Button")->AddComponent<engine::VehicleButton>();
    b->kind = kind;
    return b;
  }

  // A car at rest on the ground, the package's current car.
  engine::CarController* MakeCar(float fuel = 30) {
    engine::GameObject* o = Hidden("Car");
    o->SetTag("Player");
    o->transform().SetPosition({0, 0.8f, 0});
    o->AddComponent<engine::Rigidbody>()->SetMass(1200);
    o->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 0.8f, 4.2f});
    auto* car = o->AddComponent<engine::CarController>();
    car->fuelTank = fuel;
    o->SetActive(true);
    return car;
  }

  // Wakes and starts the controller (and everything else) as a scene load would.
  void Start() {
    c->gameObject().SetActive(true);
    engine.Step();
  }
  void BuildAndStart() {
    Build();
    Start();
  }

  // Runs until `seconds` of real time have passed.
  void RunReal(double seconds) { engine.RunFor(seconds); }

  RecordingAnalytics* analytics = nullptr;
  engine::GameObject* gameCanvas = nullptr;
  game::TimeController* timer = nullptr;
  game::UIControlsManager* controls = nullptr;
  game::ScoreManager* keeper = nullptr;
  game::GameController* c = nullptr;
};

}  // namespace transport_test
