// The ad report as one self-contained HTML page: inline CSS and SVG charts,
// no script and nothing fetched, a table under every chart. Several sets are
// shown one after another, after a table that compares their totals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/adreport/figures.h"

namespace adreport {

std::string ReportPage(const std::vector<SetFigures>& sets, const std::vector<std::string>& problems);

// How the page writes money and shares, so tests can look for a figure.
std::string MoneyText(double dollars);      // "$0.0360"
std::string PercentText(double share);      // "12.5%"
std::string HtmlEscape(std::string_view text);

}  // namespace adreport
