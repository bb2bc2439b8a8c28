#include "platform/ui/ui_pointer.h"

namespace engine {

namespace {

GameObject* Handler(GameObject& hit) {
  for (Transform* t = &hit.transform(); t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (auto* b = o.GetComponent<Button>(); b && b->enabled()) return &o;
    if (auto* s = o.GetComponent<Slider>(); s && s->enabled()) return &o;
    if (o.GetComponent<Canvas>()) break;
  }
  return nullptr;
}

}  // namespace

std::optional<PointerHit> RaycastWidgets(const Engine& engine, ScreenSize screen, float x, float y) {
  std::optional<PointerHit> top;
  for (Canvas* canvas : CanvasesInDrawOrder(engine)) {
    VisitWidgets(*canvas, screen, [&](const WidgetVisit& w) {
      if (!w.rect.Contains(x, y)) return;
      for (Graphic* g : w.object->GetComponents<Graphic>()) {
        if (g->enabled() && g->raycastTarget) {
          top = PointerHit{w.object, nullptr, {}};
          break;
        }
      }
    });
  }
  if (top) {
    top->handler = Handler(*top->graphic);
    if (top->handler) top->handlerRect = LayoutRect(*top->handler, screen).value_or(ScreenRect{});
  }
  return top;
}

void ClickObject(Engine& engine, GameObject& object) {
  if (!object.activeInHierarchy()) return;
  std::vector<Ref<Behaviour>> targets;
  for (const auto& c : object.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) targets.emplace_back(b);
  for (auto& ref : targets)
    if (Behaviour* b = ref.get()) engine.Guard(b, "OnPointerClick", [b] { b->OnPointerClick(); });
}

}  // namespace engine
