// A button: raises onClick when clicked (by the pointer in the window, or by
// engine.Click(path) from tests and play scripts). A click does nothing when
// the button is not interactable, is disabled, its object is inactive, or
// its canvas is disabled.
#pragma once

#include "platform/engine/events.h"

namespace engine {

class Button : public Behaviour {
 public:
  bool interactable = true;
  BindableEvent onClick;

  // True when a click now would raise onClick.
  bool AcceptsClicks() const;
  void OnPointerClick() override;

  static void Bind(ClassBuilder<Button>& c) {
    c.field("interactable", &Button::interactable, "accepts clicks");
    c.field("onClick", &Button::onClick, "calls made on a click");
  }
};

}  // namespace engine
