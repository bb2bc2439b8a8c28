// A configuration file as downloaded: Base64 text, decrypted with the
// built-in password, parsed and applied. Anything wrong must end as a
// configuration error.
#include "ads/config/config_defaults.h"
#include "ads/config/config_document.h"
#include "ads/config/config_error.h"
#include "fuzz/ad_config_apply.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    fuzz::ApplyEveryStage(game::OpenConfig(fuzz::Bytes(data, size), game::kDefaultConfigPassword));
  } catch (const game::ConfigError&) {
  }
  return 0;
}
