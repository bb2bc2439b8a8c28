// The figures as JSON for scripts (adreport --json): {"sets": [...]}, each
// set with the fields of SetFigures under the same names.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "tools/adreport/figures.h"

namespace adreport {

nlohmann::ordered_json FiguresJson(const std::vector<SetFigures>& sets);

}  // namespace adreport
