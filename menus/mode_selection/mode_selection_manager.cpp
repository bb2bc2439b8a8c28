#include "menus/mode_selection/mode_selection_manager.h"

#include <string>

#include "core/progress/global_scripts.h"
#include "core/progress/prefs.h"
#include "core/progress/saved_keys.h"
#include "menus/common/mode_table.h"
#include "menus/common/progress_event.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/graphic.h"

namespace game {

void ModeSelectionManager::Bind(engine::ClassBuilder<ModeSelectionManager>& c) {
  c.field("mode1", &ModeSelectionManager::mode1, "car transport progress label");
  c.field("mode2", &ModeSelectionManager::mode2, "bike transport progress label");
  c.field("mode3", &ModeSelectionManager::mode3, "car parking progress label");
  c.field("mode4", &ModeSelectionManager::mode4, "bike parking progress label");
  c.field("m1", &ModeSelectionManager::m1, "car transport progress");
  c.field("m2", &ModeSelectionManager::m2, "bike transport progress");
  c.field("m3", &ModeSelectionManager::m3, "car parking progress");
  c.field("m4", &ModeSelectionManager::m4, "bike parking progress");
  c.op("transportmode", &ModeSelectionManager::transportmode, "car transport");
  c.op("transportbike", &ModeSelectionManager::transportbike, "bike transport");
  c.op("parkingmode", &ModeSelectionManager::parkingmode, "car parking");
  c.op("bikemodeParking", &ModeSelectionManager::bikemodeParking, "bike parking");
}

void ModeSelectionManager::OnEnable() {
  const auto& store = Prefs(engine());
  const auto& rows = ModePageOrder();
  int* values[] = {&m1, &m2, &m3, &m4};
  engine::Ref<engine::Text>* labels[] = {&mode1, &mode2, &mode3, &mode4};
  for (size_t i = 0; i < rows.size(); ++i) {
    *values[i] = store.GetInt(rows[i]->progressKey);
    if (*labels[i]) (*labels[i])->text = std::to_string(*values[i]);
  }
  Log(std::to_string(m1) + " " + std::to_string(m2) + " " + std::to_string(m3) + " " + std::to_string(m4));
}

void ModeSelectionManager::Choose(int row) {
  const ModeInfo& m = *ModePageOrder()[static_cast<size_t>(row)];
  Prefs(engine()).SetString(keys::Mode, m.mode);
  SendProgressEvent(engine(), m.pickEvent);
  ApplyModeFlags(m);
}

void ModeSelectionManager::transportmode() { Choose(0); }
void ModeSelectionManager::transportbike() { Choose(1); }
void ModeSelectionManager::parkingmode() { Choose(2); }
void ModeSelectionManager::bikemodeParking() { Choose(3); }

}  // namespace game
