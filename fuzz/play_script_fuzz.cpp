// Play scripts: parsing ends in actions or one error naming the line.
#include <cstdlib>

#include "app/play_script.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::app::PlayScript script;
  const std::string error = script.Parse(std::string(fuzz::Bytes(data, size)));
  if (!error.empty() && error.rfind("script line ", 0) != 0) std::abort();
  return 0;
}
