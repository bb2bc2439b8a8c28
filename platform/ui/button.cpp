#include "platform/ui/button.h"

#include "platform/ui/ui_layout.h"

namespace engine {

bool Button::AcceptsClicks() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  const Canvas* canvas = FindCanvas(gameObject());
  return !canvas || canvas->enabled();
}

void Button::OnPointerClick() {
  if (AcceptsClicks()) onClick.Invoke();
}

}  // namespace engine
