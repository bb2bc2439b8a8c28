// playerselection: the vehicle page. Browses the vehicles one at a time,
// buys one when the "Cash" balance reaches its price (the balance is a
// threshold and is not spent), and selects it for the levels. Model[i],
// Spec_Image[i] and PriceInList[i] describe page vehicle i; the page shows as
// many vehicles as all three lists hold. Page vehicle i is catalogue vehicle
// firstVehicle + i: its saved keys are "PLAYER" + that number.
#pragma once

#include <vector>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

#include "platform/media/audio_source.h"
#include "platform/ui/button.h"

namespace game {

class playerselection : public engine::Behaviour {
 public:
  int index = 0;  // the vehicle on show
  std::vector<engine::Ref<engine::GameObject>> Model;
  std::vector<engine::Ref<engine::GameObject>> Spec_Image;
  std::vector<int> PriceInList;
  engine::Ref<engine::Button> Buy, select, NextBtn, PreviousBtn;
  engine::Ref<engine::GameObject> png1, png2;
  engine::Ref<engine::AudioSource> buttonclick;
  engine::Ref<engine::GameObject> ModelsObject;
  int firstVehicle = 0;  // catalogue number of page vehicle 0

  void OnEnable() override;
  void OnDisable() override;

  void ChangePlayer(int step);
  void Buy_Player();
  void SelectPlayer();
  void SetMetSet();

  // How many vehicles the page shows: the shortest of its three lists.
  int VehicleCount() const;

  static void Bind(engine::ClassBuilder<playerselection>& c);

 private:
  bool Owned(int pageIndex) const;
};

}  // namespace game
