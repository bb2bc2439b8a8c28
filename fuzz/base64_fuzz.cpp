// Base64 text: decoding never fails unsafely, and what decodes encodes back
// to text that decodes to the same bytes.
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "platform/crypto/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto bytes = engine::Base64Decode(fuzz::Bytes(data, size));
  if (!bytes) return 0;
  const auto again = engine::Base64Decode(engine::Base64Encode(*bytes));
  if (!again || *again != *bytes) std::abort();
  return 0;
}
