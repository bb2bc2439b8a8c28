// Fixture of the level content tests: an engine with physics, the level
// classes and the controllers they call, a store on a temporary folder, and
// helpers that build the controller's objects, vehicles and zones in code.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ads/behaviours/register_ad_types.h"
#include "core/controls/bgm_manager.h"
#include "core/controls/ui_controls_manager.h"
#include "core/parking/register_parking_types.h"
#include "core/progress/global_scripts.h"
#include "core/register_core_types.h"
#include "core/transport/game_controller.h"
#include "core/transport/time_controller.h"
#include "levels/register_level_types.h"
#include "platform/media/media_types.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicles/vehicle_button.h"
#include "platform/vehicles/vehicle_types.h"
#include "tests/support/engine_fixture.h"

namespace level_test {

using engine::GameObject;
using engine::Vector3;

void RegisterControllerTypes(engine::ClassDb& db);

// Base of the level tests. The constructor prepares only the engine, its types and the store; gc,
// ui and timer stay null until a test calls MakeController, and body until it calls Car.
class LevelTest : public testing_support::EngineTest {
 protected:
  LevelTest() {
    // GlobalScripts holds static values that outlive a test, so they are reset here as well as in
    // the destructor; neither an earlier suite nor a later one sees foreign settings.
    game::GlobalScripts::ResetToDefaults();
    engine::RegisterMediaTypes(engine.classDb());
    engine::RegisterUiTypes(engine.classDb());
    engine::RegisterPhysicsTypes(engine.classDb());
    engine::RegisterVehicleTypes(engine.classDb());
    game::RegisterAdTypes(engine.classDb());
    RegisterControllerTypes(engine.classDb());
    game::RegisterLevelTypes(engine.classDb());
    engine::InstallPhysics(engine);
    // The engine takes over the store and hands back a plain pointer. The folder belongs to this
    // one test, so the coins start at zero.
    store = engine.Provide(engine::KeyValueStore::Open(data.path(), {}));
  }
  ~LevelTest() override {
    game::GlobalScripts::ResetToDefaults();
  }

  // With active set to false the caller can add components and fill their fields first, then
  // activate the object when everything is wired.
  GameObject* Obj(const std::string& name, bool active = true, Vector3 at = {}) {
    GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(at);
    o->SetActive(active);
    return o;
  }
  // An inactive object kept by name, for the controller's fields.
  engine::Ref<GameObject> Part(const std::string& name, bool active = false) {
    GameObject* o = Obj(name, active);
    // A repeated name replaces the entry, so On and AnimatorOn look at the newest object.
    // SecondFinishTest relies on this when it makes a second zone with its own "checkpoint".
    parts[name] = o;
    return o;
  }
  bool On(const std::string& name) const {
    auto it = parts.find(name);
    // False for a destroyed object and also for a name that Part never registered, so an
    // expectation of "off" says something only for a registered name. An inactive parent is not
    // taken into account.
    return it != parts.end() && it->second && it->second->activeSelf();
  }
  bool AnimatorOn(const std::string& name) const {
    auto it = parts.find(name);
    if (it == parts.end() || !it->second) return false;
    auto* a = it->second->GetComponent<engine::Animator>();
    // Reads the component's own switch: an enabled animator counts as on even if its object is
    // inactive.
    return a && a->enabled();
  }

  // The transport controller and the controls with every object the level
  // content switches; buttons carry an image, animated objects an animator.
  void MakeController() {
    // Kept inactive until the end of this method, so that the controller wakes with its fields
    // filled.
    GameObject* ctl = Obj("GameController", false);
    gc = ctl->AddComponent<game::GameController>();
    gc->hand = Part("hand");
    gc->GoodJobImg = Part("GoodJobImg");
    gc->pointchetpoint = Part("pointchetpoint");
    gc->thirdpoint = Part("thirdpoint");
    // Objects that an ending hides start on, and those it shows start off, so that a check
    // afterwards sees a change and not the starting state.
    gc->Dummycar1 = Part("Dummycar1", true);
    gc->FinishCamra = Part("FinishCamra");
    gc->FinishCamraLvl11 = Part("FinishCamraLvl11");
    gc->UperBArrier = Part("UperBArrier");
    gc->Lowerbarrier = Part("Lowerbarrier");
    gc->barrierdown = Part("barrierdown", true);
    gc->fillingimage = Part("fillingimage");
    gc->Gamesound = Part("Gamesound", true);
    gc->interstitial = Part("interstitial");
    gc->L2P2 = Part("L2P2");
    gc->Resetpositionbutton = Part("Resetpositionbutton", true);
    gc->firstObject = Part("firstObject");
    gc->FirstObjectLvl11 = Part("FirstObjectLvl11");
    gc->secondfinishpoint = Part("secondfinishpoint");
    gc->TurnRight = Part("TurnRight");
    gc->Turnleft = Part("Turnleft");
    // The controller and the controls each have a canvas field of this name. They get separate
    // names in parts, since the second would otherwise replace the first and On could no longer
    // tell them apart.
    gc->RCCcanvas = Part("GcRCCcanvas", true);
    gc->WithoutRacebuttons = Part("WithoutRacebuttons", true);
    gc->Racebutton = Part("Racebutton", true);
    gc->Racebutton->AddComponent<engine::Animator>();
    gc->BottumBarrier = Part("BottumBarrier", true);
    // Disabled here, so that AnimatorOn("BottumBarrier") can turn true only through the level
    // code.
    gc->BottumBarrier->AddComponent<engine::Animator>()->SetEnabled(false);
    gc->barrierAnim1 = Part("barrierAnim1", true);
    gc->barrierAnim1->AddComponent<engine::Animator>()->SetEnabled(false);
    gc->Truck = Part("Truck", true);
    gc->Ltwotruckposition = &Obj("Ltwotruckposition", true, {50, 0, 5})->transform();
    gc->EmojiClonePosition = &Obj("EmojiClonePosition")->transform();
    gc->emojicloneposition2 = &Obj("emojicloneposition2")->transform();
    // These come from Obj and not from Part, so On cannot find them by name. Both lists share the
    // same two objects.
    for (const char* name : {"EffectA", "EffectB"}) {
      GameObject* effect = Obj(name, false);
      gc->AMAZINGNWOW.push_back(effect);
      gc->Checkpoints.push_back(effect);
    }
    gc->Face_Emoji = Obj("Face_Emoji", false);
    gc->Heart_emoji = Obj("Heart_emoji", false);
    gc->YellowBrownBoxEmoji = Obj("YellowBrownBoxEmoji", false);
    GameObject* canvas = Obj("GameCanvas");
    gc->GameCanvas = canvas;
    timer = canvas->AddComponent<game::TimeController>();
    timer->timercountersound = Part("timercountersound", true);

    GameObject* controls = Obj("UIControlsManager");
    ui = controls->AddComponent<game::UIControlsManager>();
    ui->Gasbutton = Button("Gas", engine::ButtonKind::Gas);
    ui->brakeButton = Button("Brake", engine::ButtonKind::Brake);
    ui->leftbtn = Button("Left", engine::ButtonKind::Left);
    ui->rigjtbtn = Button("Right", engine::ButtonKind::Right);
    ui->RCCcanvas = Part("RCCcanvas", true);
    ui->RCCcamrea = Part("RCCcamrea");
    ui->bikeCamera = Part("bikeCamera");
    ui->Completedpanel = Part("Completedpanel");
    ui->truckPlankuper = Part("truckPlankuper", true);
    ui->truck2upperplank = Part("truck2upperplank", true);
    ui->truck2lowerplank = Part("truck2lowerplank");
    // By now the controls, the timer and the fields are all in place. The step that follows gives
    // the whole set one frame before a test adds zones or vehicles.
    ctl->SetActive(true);
    engine.Step();
  }
  engine::VehicleButton* Button(const std::string& name, engine::ButtonKind kind) {
    GameObject* o = Obj(name);
    auto* b = o->AddComponent<engine::VehicleButton>();
    b->kind = kind;
    // GasImageOn reads this image and needs it to exist; it does not check for null.
    o->AddComponent<engine::Image>();
    return b;
  }
  // Levels paid so far (150 coins each).
  int Wins() const { return store->GetInt("PlayerScore") / 150; }
  // Runs real seconds with the game paused (time scale 0).
  void RunPaused(double seconds) {
    // The scale stays at 0 afterwards, so consecutive calls add up to one paused stretch. A test
    // that needs moving physics again has to set it back to 1.
    engine.time().timeScale = 0;
    engine.RunFor(seconds);
  }
  bool GasImageOn() const { return ui->Gasbutton->GetComponent<engine::Image>()->enabled(); }

  // A "Player" box body at rest in the air (no gravity) at a place.
  GameObject* Car(Vector3 at, const char* tag = "Player") {
    GameObject* car = Obj("Car", true, at);
    // Tagged before the collider and body are added, so that the first contact with a zone already
    // finds the tag.
    car->SetTag(tag);
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->SetSize({1.8f, 0.8f, 4.2f});
    // Each call points body at the newest car. Without gravity the car hangs still, which allows
    // the position checks their tolerance of 0.01.
    body = car->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    return car;
  }
  // A trigger zone with the behaviour T.
  template <class T>
  T* Zone(Vector3 at, Vector3 size = {4, 4, 6}) {
    GameObject* z = Obj("Zone", true, at);
    // The default size of 4 x 4 x 6 encloses the car's box of 1.8 x 0.8 x 4.2 when both share a
    // centre. The behaviour is added last, so its trigger is ready when it starts.
    auto* box = z->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return z->AddComponent<T>();
  }

  testing_support::TempDir data;
  engine::KeyValueStore* store = nullptr;
  // References and not plain pointers, because endings may destroy the objects; On then reports
  // false.
  std::map<std::string, engine::Ref<GameObject>> parts;
  game::GameController* gc = nullptr;
  game::UIControlsManager* ui = nullptr;
  game::TimeController* timer = nullptr;
  // Valid only while the latest car exists. After destroying it, call Car again before using this.
  engine::Rigidbody* body = nullptr;
};

}  // namespace level_test
