// The image element of the house-ad screens: a RawImage on the screen's own
// object, hidden while it has no picture.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/media/texture.h"
#include "platform/ui/graphic.h"

namespace game::houseads {

// The empty 250 x 250 picture a screen starts with.
inline engine::TextureRef BlankPicture() {
  return std::make_shared<engine::Texture>(engine::Texture{"", 250, 250, std::vector<uint8_t>(250 * 250 * 4, 0)});
}

// Shows picture on the object's RawImage; null hides the image element.
inline void ShowPicture(engine::GameObject& object, engine::TextureRef picture) {
  auto* image = object.GetComponent<engine::RawImage>();
  if (!image) return;
  image->texture = picture;
  image->SetEnabled(picture != nullptr);
}

}  // namespace game::houseads
