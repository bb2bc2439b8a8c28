#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "tests/menus/house_ads/house_ad_fixture.h"

namespace house_ads_test {

std::string EncodedPicture(int w, int h, unsigned char r, unsigned char g, unsigned char b, bool jpeg) {
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < pixels.size(); i += 3) {
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
  }
  std::string out;
  auto sink = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (jpeg)
    stbi_write_jpg_to_func(sink, &out, w, h, 3, pixels.data(), 90);
  else
    stbi_write_png_to_func(sink, &out, w, h, 3, pixels.data(), w * 3);
  return out;
}

}  // namespace house_ads_test
