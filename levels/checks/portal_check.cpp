#include "levels/checks/portal_check.h"

#include "core/progress/global_scripts.h"
#include "core/vehicles/instantiate_player.h"
#include "levels/controller_links.h"
#include "levels/level_objects.h"

namespace game {

void PortalCheck::Bind(engine::ClassBuilder<PortalCheck>& c) {
  c.field("Carplayer", &PortalCheck::Carplayer, "vehicle hidden while the cut-scene plays");
  c.field("Associatedcutscene", &PortalCheck::Associatedcutscene, "cut-scene started by the portal");
  c.field("endpoint", &PortalCheck::endpoint, "pose given to Carplayer after the cut-scene");
  c.field("amazingclonepos", &PortalCheck::amazingclonepos, "effect parent on car levels");
  c.op("Portalcheck", &PortalCheck::Portalcheck, "portal; cut-scene on level indexes 0, 10, 12");
  c.op("Portalcheck5level", &PortalCheck::Portalcheck5level, "portal of level 5");
  c.op("portal2ndlevelcheck", &PortalCheck::portal2ndlevelcheck, "portal of level 2");
  c.op("portal8thlevel", &PortalCheck::portal8thlevel, "portal of level 8");
  c.op("raceonof", &PortalCheck::raceonof, "brings the race buttons back");
  c.op("LeveltwiendPosition", &PortalCheck::LeveltwiendPosition, "places Carplayer at endpoint");
}

void PortalCheck::Awake() { instance = this; }

bool PortalCheck::Pass() {
  GameController* gc = level::Controller();
  if (GlobalScripts::bikelevel) {
    if (gc) level::SpawnRandomOfFirstTwo(engine(), gc->AMAZINGNWOW, gc->emojicloneposition2.get(), "PortalCheck");
    return false;
  }
  if (gc) {
    level::SetActive(gc->WithoutRacebuttons, false);
    level::SetActive(gc->Racebutton, false);
    level::SpawnRandomOfFirstTwo(engine(), gc->AMAZINGNWOW, amazingclonepos.get(), "PortalCheck");
  }
  Invoke("raceonof", kRaceButtonsBack);
  return true;
}

// A layout cannot name the vehicle its spawner places at run time; a portal
// without its own Carplayer takes that one.
void PortalCheck::TakePlacedVehicle() {
  if (Carplayer) return;
  if (auto* spawner = engine().FindObjectOfType<InstantiatePlayer>()) Carplayer = spawner->instantiatedobject;
}

void PortalCheck::StartCutscene() {
  TakePlacedVehicle();
  level::SetActive(Carplayer, false);
  level::SetActive(Associatedcutscene, true);
}

void PortalCheck::Portalcheck() {
  if (!Pass()) return;
  const int index = GlobalScripts::CurrLevelIndex;
  if (index == 0) {
    StartCutscene();
    GameController* gc = level::Controller();
    if (gc && gc->Truck && gc->Ltwotruckposition) gc->Truck->transform().SetPosition(gc->Ltwotruckposition->position());
  } else if (index == 10 || index == 12) {
    StartCutscene();
  }
}

void PortalCheck::Portalcheck5level() {
  if (Pass()) StartCutscene();
}

void PortalCheck::portal2ndlevelcheck() {
  if (Pass()) StartCutscene();
}

void PortalCheck::portal8thlevel() {
  if (Pass()) StartCutscene();
}

void PortalCheck::raceonof() {
  if (GameController* gc = level::Controller()) {
    level::SetActive(gc->WithoutRacebuttons, true);
    level::SetActive(gc->Racebutton, true);
  }
}

void PortalCheck::LeveltwiendPosition() {
  TakePlacedVehicle();
  if (!Carplayer || !endpoint) {
    LogError("PortalCheck.LeveltwiendPosition: Carplayer or endpoint not set");
    return;
  }
  Carplayer->transform().SetPositionAndRotation(endpoint->transform().position(), endpoint->transform().rotation());
  Carplayer->SetActive(true);
}

}  // namespace game
