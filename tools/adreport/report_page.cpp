/*
 * Builds the whole report by string concatenation: ReportPage writes the head, the list of
 * problems, a comparison when there is more than one set, and then a section per set. The sections
 * turn figures into Row lists for the SVG charts and string cells for the tables, usually in one
 * loop so that both show the same order. Charts and tables escape the text they are given, so
 * callers pass plain text and must not escape it first. Numbers become text through Fixed, Count,
 * MoneyText and PercentText, which keeps a figure's format the same wherever it appears.
 */
#include "tools/adreport/report_page.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

namespace adreport {

namespace {

// --- text

std::string Fixed(double value, int decimals) {
  // snprintf cuts the text at 63 characters plus the terminator, so a huge value is shortened
  // instead of overrunning the buffer.
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Count(int64_t n) { return std::to_string(n); }

// One bar or column. The value sets only its length, while valueText is what the reader sees, so a
// chart needs no knowledge of units: a bar of length 0.0312 can be labelled with money and an
// interval.
struct Row {
  std::string label;
  double value = 0;
  std::string valueText;
};

// --- SVG charts

constexpr const char* kBar = "#2f7dd1";
// Second colour, used to tell apart charts that stand next to each other and to mark the
// full-screen part of ShareChart.
constexpr const char* kBarAlt = "#e08a1e";

// Horizontal bars, one per row, the value written at the end of each bar.
std::string BarChart(const std::string& title, const std::vector<Row>& rows, const char* colour = kBar) {
  // Layout in pixels: labels end at x = 232, bars start at 240 and grow to at most 600. Three rows
  // give a height of 28 + 72 + 8 = 108. An empty chart still reserves one row, which leaves room
  // for the "no records" line at y = 46.
  const int labelWidth = 240, barWidth = 360, rowHeight = 24, top = 28;
  const int height = top + rowHeight * static_cast<int>(std::max<size_t>(rows.size(), 1)) + 8;
  double most = 0;
  // Counted in bytes, to size the space right of the bars. An interval text such as "$0.0312
  // (0.0290 to 0.0334)" has 26 characters and gets 26 * 7 + 16 = 198 pixels; texts of up to 13
  // characters fit the minimum of 110.
  size_t longestValue = 0;
  for (const auto& r : rows) {
    most = std::max(most, r.value);
    longestValue = std::max(longestValue, r.valueText.size());
  }
  // Room after the longest bar for its value (about 7 pixels a character).
  const int valueWidth = std::max(110, static_cast<int>(longestValue) * 7 + 16);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"" +
                    std::to_string(labelWidth + barWidth + valueWidth) + "\" height=\"" + std::to_string(height) +
                    "\"><title>" + HtmlEscape(title) + "</title><text x=\"0\" y=\"18\" class=\"t\">" +
                    HtmlEscape(title) + "</text>";
  if (rows.empty()) svg += "<text x=\"0\" y=\"46\">no records</text>";
  for (size_t i = 0; i < rows.size(); ++i) {
    const int y = top + static_cast<int>(i) * rowHeight;
    // Bars are scaled to the largest value of this chart, which fills the 360 pixels, so lengths
    // compare within one chart and not between charts. With a largest value of 4, a row of 2 is
    // 180 wide and its text starts at x = 426. When no value is above 0 the division is skipped
    // and bars have no width.
    const double w = most > 0 ? rows[i].value / most * barWidth : 0;
    svg += "<text x=\"" + std::to_string(labelWidth - 8) + "\" y=\"" + std::to_string(y + 16) +
           "\" text-anchor=\"end\">" + HtmlEscape(rows[i].label) + "</text>";
    svg += "<rect x=\"" + std::to_string(labelWidth) + "\" y=\"" + std::to_string(y + 3) + "\" width=\"" +
           Fixed(w, 1) + "\" height=\"" + std::to_string(rowHeight - 6) + "\" fill=\"" + colour + "\"/>";
    svg += "<text x=\"" + Fixed(labelWidth + w + 6, 1) + "\" y=\"" + std::to_string(y + 16) + "\">" +
           HtmlEscape(rows[i].valueText) + "</text>";
  }
  return svg + "</svg>";
}

// Vertical columns, one per row, labels under them.
std::string ColumnChart(const std::string& title, const std::vector<Row>& rows, const char* colour = kBar) {
  // Columns share 560 pixels but stay between 8 and 60 wide: 5 rows get 60, 20 rows get 28, and
  // 100 rows get 8, which widens the chart to 830. The inner max avoids a division by zero when
  // there are no rows.
  const int left = 10, plotHeight = 160, top = 30, columnWidth = std::clamp(560 / std::max<int>(1, rows.size()), 8, 60);
  const int width = left + columnWidth * static_cast<int>(rows.size()) + 20, height = top + plotHeight + 40;
  double most = 0;
  for (const auto& r : rows) most = std::max(most, r.value);
  // At least 320 wide, so that the title has room above a chart with few or no columns.
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"" +
                    std::to_string(std::max(width, 320)) + "\" height=\"" + std::to_string(height) +
                    "\"><title>" + HtmlEscape(title) + "</title><text x=\"0\" y=\"18\" class=\"t\">" +
                    HtmlEscape(title) + "</text>";
  if (rows.empty()) svg += "<text x=\"0\" y=\"60\">no records</text>";
  svg += "<line x1=\"" + std::to_string(left) + "\" y1=\"" + std::to_string(top + plotHeight) + "\" x2=\"" +
         std::to_string(width - 10) + "\" y2=\"" + std::to_string(top + plotHeight) + "\" stroke=\"#999\"/>";
  // Up to 16 columns each get a label; beyond that only columns 0, 5, 10 and so on do, since
  // narrow columns would make the labels run into each other. The title inside each rect still
  // gives label and value on hover.
  const bool everyLabel = rows.size() <= 16;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Height relative to the tallest column, as in BarChart.
    const double h = most > 0 ? rows[i].value / most * plotHeight : 0;
    const int x = left + static_cast<int>(i) * columnWidth;
    // SVG's y grows downwards, so a column standing on the base line at 190 starts at 190 - h:
    // half the largest value gives h = 80 and y = 110. Two pixels stay free on either side of the
    // column.
    svg += "<rect x=\"" + std::to_string(x + 2) + "\" y=\"" + Fixed(top + plotHeight - h, 1) + "\" width=\"" +
           std::to_string(columnWidth - 4) + "\" height=\"" + Fixed(h, 1) + "\" fill=\"" + colour + "\"><title>" +
           HtmlEscape(rows[i].label + ": " + rows[i].valueText) + "</title></rect>";
    if (everyLabel || i % 5 == 0)
      svg += "<text x=\"" + std::to_string(x + columnWidth / 2) + "\" y=\"" + std::to_string(top + plotHeight + 16) +
             "\" text-anchor=\"middle\" class=\"s\">" + HtmlEscape(rows[i].label) + "</text>";
  }
  return svg + "</svg>";
}

// One bar split in two: the share of play time under full-screen ads.
std::string ShareChart(const std::string& title, double share) {
  // Clamped so that the coloured part cannot leave its 600 pixel track. A share of 0.125 fills 75
  // pixels and reads 12.5% under ads, 87.5% playing.
  const double w = std::clamp(share, 0.0, 1.0) * 600;
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"640\" height=\"80\"><title>" +
         HtmlEscape(title) + "</title><text x=\"0\" y=\"18\" class=\"t\">" + HtmlEscape(title) +
         "</text><rect x=\"0\" y=\"30\" width=\"600\" height=\"26\" fill=\"#cfd8e3\"/><rect x=\"0\" y=\"30\" width=\"" +
         Fixed(w, 1) + "\" height=\"26\" fill=\"" + kBarAlt + "\"/><text x=\"0\" y=\"74\" class=\"s\">under full-screen ads " +
         PercentText(share) + ", playing " + PercentText(1 - std::clamp(share, 0.0, 1.0)) + "</text></svg>";
}

// --- tables

std::string Table(const std::vector<std::string>& headers, const std::vector<std::vector<std::string>>& rows) {
  std::string html = "<table><tr>";
  for (const auto& h : headers) html += "<th>" + HtmlEscape(h) + "</th>";
  html += "</tr>";
  for (const auto& row : rows) {
    html += "<tr>";
    for (const auto& cell : row) html += "<td>" + HtmlEscape(cell) + "</td>";
    html += "</tr>";
  }
  return html + "</table>";
}

// --- sections

std::vector<std::pair<std::string, Tally>> ByRevenue(const std::map<std::string, Tally>& tallies) {
  // The map is copied because it is sorted by key and cannot be reordered.
  std::vector<std::pair<std::string, Tally>> out(tallies.begin(), tallies.end());
  // Highest revenue first, then most impressions, which orders the entries that earned nothing.
  // Full ties keep the map's alphabetical order because the sort is stable, so the same input
  // gives the same page.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a.second.revenue != b.second.revenue ? a.second.revenue > b.second.revenue
                                                : a.second.impressions > b.second.impressions;
  });
  return out;
}

// Both charts and the table are filled in one pass over the revenue order, so a key has the same
// position in all three; the impression bars may therefore not descend. The word in what serves as
// the end of the chart titles and as the first column's header.
std::string TallySection(const std::string& heading, const std::string& what,
                         const std::map<std::string, Tally>& tallies, const Tally& total) {
  std::vector<Row> revenue, impressions;
  std::vector<std::vector<std::string>> table;
  for (const auto& [key, t] : ByRevenue(tallies)) {
    revenue.push_back({key, t.revenue, MoneyText(t.revenue)});
    impressions.push_back({key, static_cast<double>(t.impressions), Count(t.impressions)});
    // The share is taken from the set's total, not from the sum of this map. Without revenue it is
    // a dash, which avoids dividing by zero.
    table.push_back({key, Count(t.impressions), MoneyText(t.revenue),
                     total.revenue > 0 ? PercentText(t.revenue / total.revenue) : "-"});
  }
  return "<section><h3>" + HtmlEscape(heading) + "</h3><div class=\"charts\">" +
         BarChart("Revenue per " + what, revenue) + BarChart("Impressions per " + what, impressions, kBarAlt) +
         "</div>" + Table({what, "impressions", "revenue", "share of revenue"}, table) + "</section>";
}

// Writes one set in a fixed order of sections. Divisions by a number of sessions are guarded here,
// while rates that arrive ready in SetFigures are only formatted.
std::string SetSection(const SetFigures& f) {
  std::string html = "<h2>" + HtmlEscape(f.name) + "</h2>";
  html += "<section><h3>Summary</h3>" +
          Table({"figure", "value"},
                {{"files", Count(f.files)},
                 {"records", Count(f.records)},
                 {"skipped lines (torn lines)", Count(f.skippedLines) + " (" + Count(f.tornLines) + ")"},
                 {"sessions", Count(static_cast<int64_t>(f.sessions.size()))},
                 {"play minutes", Fixed(f.playSeconds / 60, 1)},
                 {"impressions", Count(f.total.impressions)},
                 {"revenue", MoneyText(f.total.revenue)},
                 {"revenue per session",
                  f.sessions.empty() ? "-" : MoneyText(f.total.revenue / static_cast<double>(f.sessions.size()))},
                 {"full-screen ads", Count(f.fullscreenAds)},
                 {"full-screen ads per minute of play", Fixed(f.fullscreenAdsPerPlayMinute, 2)},
                 {"share of play time under full-screen ads", PercentText(f.shareUnderFullscreen)}}) +
          "</section>";
  html += TallySection("Revenue and impressions per format", "format", f.byFormat, f.total);
  html += TallySection("Revenue and impressions per placement", "placement", f.byPlacement, f.total);
  html += TallySection("Revenue and impressions per network", "network", f.byNetwork, f.total);

  std::vector<Row> minutes;
  std::vector<std::vector<std::string>> minuteTable;
  for (const auto& m : f.perMinute) {
    // Divides by the sessions still playing in that minute, not by all sessions, so late minutes
    // are not diluted by sessions that had ended. 3 ads over 4 sessions give 0.75; the cast
    // prevents an integer result of 0, and a minute without sessions counts as 0.
    const double perSession = m.sessions ? static_cast<double>(m.fullscreenAds) / m.sessions : 0;
    minutes.push_back({std::to_string(m.minute), perSession, Fixed(perSession, 2)});
    minuteTable.push_back({std::to_string(m.minute), Count(m.fullscreenAds), Count(m.sessions), Fixed(perSession, 2)});
  }
  html += "<section><h3>Full-screen ads per minute of play</h3>" +
          ColumnChart("Full-screen ads per session playing, by minute of the session", minutes) +
          Table({"minute", "full-screen ads", "sessions playing", "ads per session"}, minuteTable) + "</section>";

  html += "<section><h3>Play time under full-screen ads</h3>" +
          ShareChart("Share of play time under full-screen ads", f.shareUnderFullscreen) +
          Table({"play seconds", "seconds under full-screen ads", "share"},
                {{Fixed(f.playSeconds, 1), Fixed(f.fullscreenSeconds, 1), PercentText(f.shareUnderFullscreen)}}) +
          "</section>";

  const FirstMinute& first = f.firstMinute;
  std::vector<Row> firstRows;
  std::vector<std::vector<std::string>> firstTable;
  // Ordered by revenue although the chart shows impressions, in line with the format section
  // above.
  for (const auto& [format, t] : ByRevenue(first.byFormat)) {
    firstRows.push_back({format, static_cast<double>(t.impressions), Count(t.impressions)});
    firstTable.push_back({format, Count(t.impressions), MoneyText(t.revenue)});
  }
  // A negative median stands for no value and is shown as a dash, since 0.0 would read as an ad at
  // the very start.
  html += "<section><h3>The first minute of a session</h3>" +
          BarChart("Impressions in the first minute, per format", firstRows) +
          Table({"format", "impressions", "revenue"}, firstTable) +
          Table({"figure", "value"},
                {{"sessions", Count(first.sessions)},
                 {"sessions with a full-screen ad in their first minute", Count(first.sessionsWithFullscreen)},
                 {"full-screen ads in first minutes", Count(first.fullscreenAds)},
                 {"revenue in first minutes", MoneyText(first.revenue)},
                 {"median seconds to the first full-screen ad",
                  first.medianFirstFullscreenSeconds < 0 ? "-" : Fixed(first.medianFirstFullscreenSeconds, 1)}}) +
          "</section>";

  std::vector<Row> buckets;
  std::vector<std::vector<std::string>> bucketTable;
  // Buckets keep the order they arrive in and are not sorted by size, because the columns are read
  // as a distribution along the revenue axis.
  for (const auto& b : f.sessionRevenue) {
    const std::string label = MoneyText(b.from) + "-" + MoneyText(b.to);
    buckets.push_back({label, static_cast<double>(b.sessions), Count(b.sessions)});
    bucketTable.push_back({label, Count(b.sessions)});
  }
  std::vector<std::vector<std::string>> sessionTable;
  // One row per session can make this table very long, so it goes into a details element that
  // starts folded.
  for (const auto& s : f.sessions)
    sessionTable.push_back({s.id, Fixed(s.playSeconds, 1), Count(s.impressions), Count(s.fullscreenAds),
                            MoneyText(s.revenue)});
  html += "<section><h3>Sessions' revenue</h3>" + ColumnChart("Sessions per revenue range", buckets, kBarAlt) +
          Table({"revenue range", "sessions"}, bucketTable) +
          "<details><summary>Every session</summary>" +
          Table({"session", "play seconds", "impressions", "full-screen ads", "revenue"}, sessionTable) +
          "</details></section>";

  std::vector<Row> houseRows;
  std::vector<std::vector<std::string>> houseTable;
  // Joins impressions and clicks by format. The [] operator creates missing entries as {0, 0}, so
  // a format found in only one of the two maps still gets a row, with 0 for the other count.
  std::map<std::string, std::pair<int64_t, int64_t>> house;
  for (const auto& [format, n] : f.houseImpressions) house[format].first = n;
  for (const auto& [format, n] : f.houseClicks) house[format].second = n;
  for (const auto& [format, seenClicked] : house) {
    // Only clicks are charted; the impressions to judge them by stand in the table.
    houseRows.push_back({format + " clicks", static_cast<double>(seenClicked.second), Count(seenClicked.second)});
    houseTable.push_back({format, Count(seenClicked.first), Count(seenClicked.second)});
  }
  std::vector<Row> storeRows;
  std::vector<std::vector<std::string>> storeTable;
  for (const auto& [source, n] : f.storeClicks) {
    storeRows.push_back({source, static_cast<double>(n), Count(n)});
    storeTable.push_back({source, Count(n)});
  }
  html += "<section><h3>House ads and store links</h3><div class=\"charts\">" +
          BarChart("House-ad clicks", houseRows) + BarChart("Store pages opened, per source", storeRows, kBarAlt) +
          "</div>" + Table({"house-ad format", "impressions", "clicks"}, houseTable) +
          Table({"store link source", "opened"}, storeTable) + "</section>";
  return html;
}

// "$0.0312 (0.0290 to 0.0334)": an estimate with its 95 % interval.
std::string IntervalText(const Interval& i, bool money, int decimals = 4) {
  // The decimals argument shapes the bounds, and the estimate only when it is not money, as
  // MoneyText has its own four decimals. Money callers therefore keep the default of 4 so that the
  // estimate and its bounds match; levels use 2, as in "3.25 (3.01 to 3.49)".
  const std::string value = money ? MoneyText(i.value) : Fixed(i.value, decimals);
  return value + " (" + Fixed(i.low, decimals) + " to " + Fixed(i.high, decimals) + ")";
}

// Sessions that ended for exactly this reason. A reason absent from the map means 0; find is used
// because [] would insert and does not work on a const map.
int64_t Ended(const SetFigures& s, const std::string& reason) {
  const auto found = s.endReasons.find(reason);
  return found == s.endReasons.end() ? 0 : found->second;
}

// Builds a table with one column per set. Each row starts with its label and the loop appends one
// cell per set, so columns line up with the headers only because both follow the order of sets.
std::string Comparison(const std::vector<SetFigures>& sets) {
  std::vector<std::string> headers{"figure"};
  for (const auto& s : sets) headers.push_back(s.name);
  std::vector<std::vector<std::string>> rows = {{"sessions"},
                                                {"revenue"},
                                                {"revenue per session (95 % interval)"},
                                                {"revenue per minute of play (95 % interval)"},
                                                {"impressions"},
                                                {"full-screen ads per minute of play"},
                                                {"share of play time under full-screen ads"},
                                                {"sessions ended by ad fatigue"},
                                                {"levels completed per session (95 % interval)"}};
  std::vector<Row> revenue, perMinute, fatigue, levels;
  // Union of the placements of all sets, sorted by name, so that one used in a single set still
  // gets a row.
  std::set<std::string> placements;
  for (const auto& s : sets) {
    const double sessions = static_cast<double>(s.sessions.size());
    const int64_t fatigued = Ended(s, "fatigue");
    // The double divisor makes this a real fraction: 3 of 40 sessions give 0.075, shown as "3
    // (7.5%)". A set without sessions gives 0.
    const double fatiguedShare = sessions > 0 ? fatigued / sessions : 0;
    // The indexes follow the labels in rows above; inserting or moving a label means renumbering
    // these lines.
    rows[0].push_back(Count(static_cast<int64_t>(s.sessions.size())));
    rows[1].push_back(MoneyText(s.total.revenue));
    rows[2].push_back(IntervalText(s.revenuePerSession, true));
    rows[3].push_back(IntervalText(s.revenuePerMinute, true));
    rows[4].push_back(Count(s.total.impressions));
    rows[5].push_back(Fixed(s.fullscreenAdsPerPlayMinute, 2));
    rows[6].push_back(PercentText(s.shareUnderFullscreen));
    rows[7].push_back(Count(fatigued) + " (" + PercentText(fatiguedShare) + ")");
    rows[8].push_back(IntervalText(s.levelsPerSession, false, 2));
    // The bar shows the estimate alone, while the text beside it carries the interval, so that a
    // small difference in length is not read as a certain one.
    revenue.push_back({s.name, s.revenuePerSession.value, IntervalText(s.revenuePerSession, true)});
    perMinute.push_back({s.name, s.revenuePerMinute.value, IntervalText(s.revenuePerMinute, true)});
    fatigue.push_back({s.name, fatiguedShare, PercentText(fatiguedShare)});
    levels.push_back({s.name, s.levelsPerSession.value, IntervalText(s.levelsPerSession, false, 2)});
    for (const auto& [placement, i] : s.placementRevenuePerSession) placements.insert(placement);
  }
  std::vector<std::string> placementHeaders = headers;
  placementHeaders.front() = "placement";
  std::vector<std::vector<std::string>> placementRows;
  for (const std::string& placement : placements) {
    placementRows.push_back({placement});
    for (const auto& s : sets) {
      const auto found = s.placementRevenuePerSession.find(placement);
      // A dash says the set has no entry for this placement, which differs from an entry whose
      // revenue is 0. A cell is added either way, or later sets would slip into the wrong column.
      placementRows.back().push_back(found == s.placementRevenuePerSession.end() ? "-"
                                                                                 : IntervalText(found->second, true));
    }
  }
  return "<section><h2>Sets side by side</h2><div class=\"charts\">" +
         BarChart("Revenue per session, per set", revenue) +
         BarChart("Revenue per minute of play, per set", perMinute, kBarAlt) +
         BarChart("Sessions ended by ad fatigue", fatigue, kBarAlt) +
         BarChart("Levels completed per session", levels) + "</div>" + Table(headers, rows) +
         "<h3>Revenue per session by placement (95 % interval)</h3>" + Table(placementHeaders, placementRows) +
         "</section>";
}

// The class names are shared with the markup built above: charts lays bars side by side, t and s
// style chart titles and small labels, problems colours the list of skipped input. Renaming one
// here needs the same change there.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:24px;color:#222;max-width:1400px}"
    "h2{border-bottom:2px solid #2f7dd1;padding-bottom:4px;margin-top:36px}"
    "section{margin:18px 0 28px}.charts{display:flex;flex-wrap:wrap;gap:24px}"
    "table{border-collapse:collapse;margin:8px 0 12px;font-size:14px}"
    "th,td{border:1px solid #ccd;padding:3px 10px;text-align:left}th{background:#eef2f8}"
    "svg{font-size:13px;margin:4px 0}svg .t{font-weight:bold;font-size:14px}svg .s{font-size:11px}"
    ".problems{color:#8a2b00}";

}  // namespace

// Four decimals keep fractions of a cent visible: 0.0312 would shrink to $0.03 with two.
std::string MoneyText(double dollars) { return std::string("$").append(Fixed(dollars, 4)); }

// Takes a fraction, not a percentage, and does not clamp it. Shares below 0.0005 show as 0.0%.
std::string PercentText(double share) { return Fixed(share * 100, 1) + "%"; }

// Works for element text and for quoted attribute values, as both kinds of quote are replaced. One
// pass over the input means the & of an inserted entity is not escaped again. Bytes of multi-byte
// UTF-8 characters match no case and pass unchanged, in line with the page's declared charset.
std::string HtmlEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string ReportPage(const std::vector<SetFigures>& sets, const std::vector<std::string>& problems) {
  std::string html = std::string("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">") +
                     "<title>Ad revenue report</title><style>" + kStyle + "</style></head><body>" +
                     "<h1>Ad revenue report</h1><p>Revenue in US dollars as the ad network reported it per paid "
                     "impression; house ads earn nothing. A full-screen ad counts at the minute it was shown.</p>";
  // Problems come before the figures, folded, with their number in the summary, so a reader learns
  // that input was left out before relying on the totals.
  if (!problems.empty()) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& p : problems) rows.push_back({p});
    html += "<details class=\"problems\"><summary>" + std::to_string(problems.size()) +
            " problems in the input, skipped</summary>" + Table({"skipped"}, rows) + "</details>";
  }
  // A single set has nothing to be compared with, so its page goes straight to the set's own
  // section.
  if (sets.size() > 1) html += Comparison(sets);
  for (const auto& s : sets) html += SetSection(s);
  return html + "</body></html>\n";
}

}  // namespace adreport
