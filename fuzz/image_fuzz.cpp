// PNG and JPEG bytes from outside (house-ad images) through DecodeImage with
// the game's default limits: every input ends as a texture or an error text.
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "platform/media/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const engine::TextureRef texture = engine::DecodeImage(fuzz::Bytes(data, size), &error);
  if (!texture && error.empty()) std::abort();  // a failure must say why
  if (texture && texture->pixels.size() != static_cast<size_t>(texture->width) * texture->height * 4) std::abort();
  return 0;
}
