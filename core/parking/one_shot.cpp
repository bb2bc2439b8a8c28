#include "core/parking/one_shot.h"

#include "core/controls/bgm_manager.h"

namespace game {

void PlayOneShot(OneShot clip) {
  switch (clip) {
    case OneShot::Engine:
      BGM_Manager::Play(&BGM_Manager::enginesound);
      break;
    case OneShot::Button:
      BGM_Manager::Play(&BGM_Manager::btnsound);
      break;
    case OneShot::Emoji:
      BGM_Manager::Play(&BGM_Manager::emojisound);
      break;
  }
}

}  // namespace game
