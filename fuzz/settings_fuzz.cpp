// Settings text from outside: the input is a settings file, checked against
// the game's known settings, and each of its lines is also tried as a --set
// override. Every refusal is one line; whatever is taken reads back safely.
#include <cstdlib>
#include <string>

#include "app/known_settings.h"
#include "fuzz/fuzz_input.h"
#include "platform/engine/settings.h"

namespace {

void ExpectOneLine(const std::string& error) {
  if (error.find('\n') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Bytes(data, size);
  engine::Settings settings;
  settings.SetKnown(game::app::KnownSettings(), " (--help-settings lists the settings)");
  ExpectOneLine(settings.LoadText(text, "fuzz"));
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    ExpectOneLine(settings.ApplyOverride(text.substr(start, end - start)));
    start = end + 1;
  }
  for (const engine::SettingRule& rule : game::app::KnownSettings()) {
    const std::string key(rule.name);
    const bool known = settings.Has(key);
    if (rule.type == engine::SettingType::Int && known) {
      // A value that was taken is inside its range, so it reads back as itself.
      const int value = settings.GetInt(key, -1);
      if (value < rule.min || value > rule.max) std::abort();
    }
    (void)settings.GetDouble(key);
    (void)settings.GetString(key);
    (void)settings.GetStringList(key);
  }
  return 0;
}
