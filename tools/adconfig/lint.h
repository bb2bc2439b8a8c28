#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ads/config/config_document.h"
#include "ads/config/config_rules.h"

namespace adconfig {

// One finding in a configuration file. attribute is empty for findings about
// a whole element or file; value is empty when the attribute is absent.
struct LintWarning {
  size_t line = 0;  // 0: the file as a whole
  std::string attribute;
  std::optional<std::string> value;
  std::string message;
  bool valueHidden = false;  // a secret (the SDK key): the value is never printed
};

// Checks a configuration where the game would read something other than its
// author probably meant. stage, when known, adds the checks that depend on
// it (attributes the stage ignores, the house-ad switch's rule, missing URLs).
std::vector<LintWarning> LintConfigDocument(const game::ConfigDocument& document, std::optional<game::XMLType> stage);

// "file:line: attribute="value": message" ("attribute (absent)" without value)
std::string FormatLintWarning(const std::string& file, const LintWarning& warning);

}  // namespace adconfig
