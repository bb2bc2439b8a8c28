/*
 * Rebuilds the label from the saved integer at every update, so a changed value shows without any
 * notification.
 */
#include "menus/common/saved_value_text.h"

#include "core/progress/prefs.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/graphic.h"

namespace game {

void SavedValueText::Update() {
  if (auto* t = GetComponent<engine::Text>()) t->text = prefix + std::to_string(Prefs(engine()).GetInt(key));
}

}  // namespace game
