// A configuration after decryption: the text made valid UTF-8 as the cipher
// leaves it, parsed and applied. Most hostile inputs that get past the
// cipher land here.
#include "ads/config/config_document.h"
#include "ads/config/config_error.h"
#include "ads/config/utf8.h"
#include "fuzz/ad_config_apply.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const std::string text = game::IsValidUtf8(bytes) ? std::string(bytes) : game::ReplaceInvalidUtf8(bytes);
    fuzz::ApplyEveryStage(game::ConfigDocument::Parse(text));
  } catch (const game::ConfigError&) {
  }
  return 0;
}
