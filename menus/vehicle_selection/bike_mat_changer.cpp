#include "menus/vehicle_selection/bike_mat_changer.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/data/mesh_renderer.h"

namespace game {

void BikeMatChanger::Bind(engine::ClassBuilder<BikeMatChanger>& c) {
  c.field("components", &BikeMatChanger::components, "bike parts, each with a mesh renderer");
  c.field("Mats", &BikeMatChanger::Mats, "materials for the parts");
  c.field("player", &BikeMatChanger::player, "the rider (slot 0: child \"Helmet\", slot 1: itself)");
  c.field("helmet", &BikeMatChanger::helmet, "helmet materials");
  c.field("body", &BikeMatChanger::body, "body materials, paired with helmet");
  c.field("Materials", &BikeMatChanger::Materials, "the rider's materials last written");
}

void BikeMatChanger::Start() {
  auto& random = engine().random();
  if (Mats.empty() && !components.empty()) {
    LogError("BikeMatChanger: no materials for the bike parts");
  } else {
    for (auto& part : components) {
      const engine::Color pick = Mats[static_cast<size_t>(random.Range(0, static_cast<int>(Mats.size())))];
      if (auto* r = part ? part->GetComponent<engine::MeshRenderer>() : nullptr) r->color = pick;
    }
  }
  const int pairs = static_cast<int>(std::min(helmet.size(), body.size()));
  if (pairs == 0) {
    LogError("BikeMatChanger: no helmet and body materials for the rider");
    return;
  }
  const int i = random.Range(0, pairs);
  Log(std::to_string(i));
  Materials = {helmet[static_cast<size_t>(i)], body[static_cast<size_t>(i)]};
  if (!player) return;
  if (engine::Transform* h = player->transform().Find("Helmet"))
    if (auto* r = h->gameObject().GetComponent<engine::MeshRenderer>()) r->color = Materials[0];
  if (auto* r = player->GetComponent<engine::MeshRenderer>()) r->color = Materials[1];
}

}  // namespace game
