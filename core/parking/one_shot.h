// The one-shot sounds the parking, canvas and reward screens play through the
// level's sound player (nothing when the scene has none).
#pragma once

namespace game {

enum class OneShot { Engine, Button, Emoji };

void PlayOneShot(OneShot clip);

}  // namespace game
