#include "menus/vehicle_selection/playerselection.h"

#include <algorithm>
#include <string>

#include "core/progress/prefs.h"
#include "core/progress/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/media/audio_source.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"

namespace game {

namespace {

template <class T>
void Show(const engine::Ref<T>& o, bool visible) {
  if (!o) return;
  if constexpr (std::is_same_v<T, engine::GameObject>)
    o->SetActive(visible);
  else
    o->gameObject().SetActive(visible);
}

}  // namespace

void playerselection::Bind(engine::ClassBuilder<playerselection>& c) {
  c.field("index", &playerselection::index, "the vehicle on show");
  c.field("Model", &playerselection::Model, "one model per vehicle");
  c.field("Spec_Image", &playerselection::Spec_Image, "one stats card per vehicle");
  c.field("PriceInList", &playerselection::PriceInList, "price of each vehicle in \"Cash\"");
  c.field("Buy", &playerselection::Buy, "buy button");
  c.field("select", &playerselection::select, "select button");
  c.field("NextBtn", &playerselection::NextBtn, "next vehicle");
  c.field("PreviousBtn", &playerselection::PreviousBtn, "previous vehicle");
  c.field("png1", &playerselection::png1, "shown with the buy button");
  c.field("png2", &playerselection::png2, "shown with the buy button");
  c.field("buttonclick", &playerselection::buttonclick, "played on every browse step");
  c.field("ModelsObject", &playerselection::ModelsObject, "root of the model stage");
  c.field("firstVehicle", &playerselection::firstVehicle, "catalogue number of the page's vehicle 0");
  c.op("ChangePlayer", &playerselection::ChangePlayer, "browses by step (0 redraws)");
  c.op("Buy_Player", &playerselection::Buy_Player, "buys the vehicle on show");
  c.op("SelectPlayer", &playerselection::SelectPlayer, "selects the vehicle on show");
  c.op("SetMetSet", &playerselection::SetMetSet, "shows select, hides buy");
}

int playerselection::VehicleCount() const {
  return static_cast<int>(std::min({Model.size(), Spec_Image.size(), PriceInList.size()}));
}

bool playerselection::Owned(int pageIndex) const {
  return pageIndex == 0 || Prefs(engine()).GetInt(keys::PLAYER(firstVehicle + pageIndex)) == 1;
}

void playerselection::OnEnable() {
  Show(Buy, false);
  ChangePlayer(0);
  Show(ModelsObject, true);
}

void playerselection::OnDisable() { Show(ModelsObject, false); }

void playerselection::ChangePlayer(int step) {
  const int count = VehicleCount();
  if (count == 0) {
    LogError("playerselection: no vehicles (Model, Spec_Image and PriceInList must each list them)");
    return;
  }
  if (Model.size() != Spec_Image.size() || Model.size() != PriceInList.size())
    LogError("playerselection: Model, Spec_Image and PriceInList differ in length; showing " +
             std::to_string(count) + " vehicles");
  if (buttonclick) buttonclick->Play();
  for (auto& card : Spec_Image) Show(card, false);
  if (index >= 0 && index < static_cast<int>(Model.size())) Show(Model[index], false);
  index += step;
  if (index >= count - 1) {
    index = count - 1;
    Show(NextBtn, false);
  } else if (index < 0) {
    index = 0;
  } else {
    Show(NextBtn, true);
  }
  Log("model1");
  Show(Model[index], true);
  Show(Spec_Image[index], true);
  if (index == 0) {
    Show(PreviousBtn, false);
    Show(Buy, false);
    Show(select, true);
    return;
  }
  Show(PreviousBtn, true);
  if (Owned(index)) {
    Show(Buy, false);
    Show(png1, false);
    Show(png2, false);
    Show(select, true);
  } else {
    Log("buyon");
    Show(Buy, true);
    Show(png1, true);
    Show(png2, true);
    Show(select, false);
  }
}

void playerselection::Buy_Player() {
  if (index < 0 || index >= VehicleCount()) {
    LogError("playerselection: no vehicle " + std::to_string(index) + " to buy");
    return;
  }
  auto& store = Prefs(engine());
  const std::string key = keys::PLAYER(firstVehicle + index);
  if (store.GetInt(keys::Cash) < PriceInList[index] || store.GetInt(key) != 0) return;  // refused, silently
  store.SetInt(key, 1);
  SetMetSet();
}

void playerselection::SelectPlayer() {
  if (index < 0 || index >= VehicleCount() || !Owned(index)) {
    LogError("playerselection: vehicle " + std::to_string(index) + " is not owned");
    return;
  }
  Prefs(engine()).SetInt(keys::PLAYERIndex, firstVehicle + index);
  gameObject().SetActive(false);
}

void playerselection::SetMetSet() {
  Show(select, true);
  Show(Buy, false);
}

}  // namespace game
