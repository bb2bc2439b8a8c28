#include "core/parking/one_shot.h"

namespace game {

void PlayOneShot(OneShot) {}

}  // namespace game
