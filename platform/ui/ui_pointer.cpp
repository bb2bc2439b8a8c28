#include "platform/ui/ui_pointer.h"

#include "platform/engine/engine.h"

namespace engine {

namespace {

bool HasPressHandler(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabled() && dynamic_cast<PointerPressHandler*>(b))
      return true;
  return false;
}

GameObject* Handler(GameObject& hit) {
  for (Transform* t = &hit.transform(); t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (auto* b = o.GetComponent<Button>(); b && b->enabled()) return &o;
    if (auto* s = o.GetComponent<Slider>(); s && s->enabled()) return &o;
    if (HasPressHandler(o)) return &o;
    if (o.GetComponent<Canvas>()) break;
  }
  return nullptr;
}

void NotifyPress(Engine& engine, GameObject& o, bool down) {
  std::vector<Ref<Behaviour>> targets;
  for (const auto& c : o.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get());
        b && b->isActiveAndEnabled() && dynamic_cast<PointerPressHandler*>(b))
      targets.emplace_back(b);
  for (auto& ref : targets) {
    Behaviour* b = ref.get();
    if (!b) continue;
    auto* h = dynamic_cast<PointerPressHandler*>(b);
    engine.Guard(b, down ? "OnPointerDown" : "OnPointerUp",
                 [h, down] { down ? h->OnPointerDown() : h->OnPointerUp(); });
  }
}

void Drag(Slider& s, const ScreenRect& r, float x, float y) {
  if (!s.interactable || r.width <= 0 || r.height <= 0) return;
  float t = 0;
  switch (s.direction) {
    case SliderDirection::LeftToRight:
      t = (x - r.x) / r.width;
      break;
    case SliderDirection::RightToLeft:
      t = (r.right() - x) / r.width;
      break;
    case SliderDirection::BottomToTop:
      t = (r.bottom() - y) / r.height;
      break;
    case SliderDirection::TopToBottom:
      t = (y - r.y) / r.height;
      break;
  }
  s.SetNormalizedValue(t);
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

void PointerRouter::Down(Engine& engine, ScreenSize screen, int pointer, float x, float y) {
  Up(engine, screen, pointer, -1e9f, -1e9f);  // a lost release: let go without a click
  auto hit = RaycastWidgets(engine, screen, x, y);
  if (!hit || !hit->handler) return;
  GameObject& o = *hit->handler;
  if (auto* b = o.GetComponent<Button>(); b && !b->AcceptsClicks() && !HasPressHandler(o)) return;
  pressed_[pointer] = &o;
  NotifyPress(engine, o, true);
  if (auto* s = o.GetComponent<Slider>(); s && s->isActiveAndEnabled()) Drag(*s, hit->handlerRect, x, y);
}

void PointerRouter::Move(Engine& /*engine*/, ScreenSize screen, int pointer, float x, float y) {
  auto it = pressed_.find(pointer);
  if (it == pressed_.end()) return;
  GameObject* o = it->second.get();
  if (!o) return;
  if (auto* s = o->GetComponent<Slider>(); s && s->isActiveAndEnabled())
    if (auto r = LayoutRect(*o, screen)) Drag(*s, *r, x, y);
}

void PointerRouter::Up(Engine& engine, ScreenSize screen, int pointer, float x, float y) {
  auto it = pressed_.find(pointer);
  if (it == pressed_.end()) return;
  Ref<GameObject> pressed = it->second;
  pressed_.erase(it);
  GameObject* o = pressed.get();
  if (!o) return;
  NotifyPress(engine, *o, false);
  if (!pressed) return;
  auto hit = RaycastWidgets(engine, screen, x, y);
  if (hit && hit->handler == o) ClickObject(engine, *o);
}

void PointerRouter::ReleaseAll(Engine& engine) {
  auto presses = std::move(pressed_);
  pressed_.clear();
  for (auto& [id, ref] : presses)
    if (GameObject* o = ref.get()) NotifyPress(engine, *o, false);
}

bool PointerRouter::IsPressed(const GameObject& object) const {
  for (const auto& [id, ref] : pressed_)
    if (ref.get() == &object) return true;
  return false;
}

bool PressWidget(Engine& engine, std::string_view path, bool down) {
  GameObject* o = engine.FindByPath(path);
  if (!o || !o->activeInHierarchy()) return false;
  NotifyPress(engine, *o, down);
  return true;
}

}  // namespace engine
