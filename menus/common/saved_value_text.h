// SavedValueText: shows a saved integer (e.g. "Cash") in the Text on its
// object, after a prefix, refreshed every frame while shown.
#pragma once

#include <string>

#include "platform/engine/class_db.h"
#include "platform/engine/component.h"

namespace game {

class SavedValueText : public engine::Behaviour {
 public:
  std::string key;     // saved integer key; absent reads 0
  std::string prefix;  // text before the number

  void Update() override;

  static void Bind(engine::ClassBuilder<SavedValueText>& c) {
    c.field("key", &SavedValueText::key, "saved integer key");
    c.field("prefix", &SavedValueText::prefix, "text before the number");
  }
};

}  // namespace game
