// The largest image the game decodes. Images come from the network (house
// ads), so their size is read from the header and checked before any pixel
// memory is taken. Settings "media.maxImageWidth" / "media.maxImageHeight".
#pragma once

namespace engine {

class Settings;

struct ImageLimits {
  int maxWidth = 4096;
  int maxHeight = 4096;
};

ImageLimits ImageLimitsFrom(const Settings& settings);

}  // namespace engine
