// A configuration after decryption: the XML text parsed and applied. Most
// hostile inputs that get past the cipher land here.
#include "ads/config/config_document.h"
#include "ads/config/config_error.h"
#include "fuzz/ad_config_apply.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    fuzz::ApplyEveryStage(game::ConfigDocument::Parse(fuzz::Bytes(data, size)));
  } catch (const game::ConfigError&) {
  }
  return 0;
}
