/*
 * Copies the figures of each set into one ordered JSON tree. FiguresJson hands each set to
 * SetJson, which passes nested figures to the small helpers for tallies, counts and intervals and
 * builds the remaining lists inline. Nothing is computed, rounded or formatted on the way, so
 * scripts get the raw numbers. Keys come out in the order they are assigned here, because
 * ordered_json keeps insertion order.
 */
#include "tools/adreport/figures_json.h"

namespace adreport {

namespace {

using Json = nlohmann::ordered_json;

// Nested braces whose inner pairs all start with a string build a JSON object, not an array.
Json TallyJson(const Tally& t) { return {{"impressions", t.impressions}, {"revenue", t.revenue}}; }

// Starting from Json::object() makes an empty map print as {}; a default-constructed Json would
// print as null. Keys follow the map's sorted order.
Json TalliesJson(const std::map<std::string, Tally>& tallies) {
  Json out = Json::object();
  for (const auto& [key, t] : tallies) out[key] = TallyJson(t);
  return out;
}

Json CountsJson(const std::map<std::string, int64_t>& counts) {
  Json out = Json::object();
  for (const auto& [key, n] : counts) out[key] = n;
  return out;
}

Json IntervalJson(const Interval& i) { return {{"value", i.value}, {"low", i.low}, {"high", i.high}}; }

Json SetJson(const SetFigures& f) {
  Json j;
  j["name"] = f.name;
  j["files"] = f.files;
  j["records"] = f.records;
  j["tornLines"] = f.tornLines;
  j["skippedLines"] = f.skippedLines;
  j["unknownEvents"] = CountsJson(f.unknownEvents);
  j["total"] = TallyJson(f.total);
  j["playSeconds"] = f.playSeconds;
  j["fullscreenAds"] = f.fullscreenAds;
  j["fullscreenSeconds"] = f.fullscreenSeconds;
  j["fullscreenAdsPerPlayMinute"] = f.fullscreenAdsPerPlayMinute;
  j["shareUnderFullscreen"] = f.shareUnderFullscreen;
  j["revenuePerSession"] = IntervalJson(f.revenuePerSession);
  j["revenuePerMinute"] = IntervalJson(f.revenuePerMinute);
  j["levelsPerSession"] = IntervalJson(f.levelsPerSession);
  j["endReasons"] = CountsJson(f.endReasons);
  Json placements = Json::object();
  for (const auto& [placement, i] : f.placementRevenuePerSession) placements[placement] = IntervalJson(i);
  j["placementRevenuePerSession"] = std::move(placements);
  j["byFormat"] = TalliesJson(f.byFormat);
  j["byPlacement"] = TalliesJson(f.byPlacement);
  j["byNetwork"] = TalliesJson(f.byNetwork);
  // Json::array() keeps this an empty list when the set has no minutes; the sessions and revenue
  // buckets below start the same way.
  Json minutes = Json::array();
  for (const auto& m : f.perMinute)
    minutes.push_back({{"minute", m.minute}, {"fullscreenAds", m.fullscreenAds}, {"sessions", m.sessions}});
  j["perMinute"] = std::move(minutes);
  // The median is written as it stands, so a negative value, which the HTML page shows as a dash,
  // reaches scripts as a negative number.
  j["firstMinute"] = {{"sessions", f.firstMinute.sessions},
                      {"sessionsWithFullscreen", f.firstMinute.sessionsWithFullscreen},
                      {"fullscreenAds", f.firstMinute.fullscreenAds},
                      {"byFormat", TalliesJson(f.firstMinute.byFormat)},
                      {"revenue", f.firstMinute.revenue},
                      {"medianFirstFullscreenSeconds", f.firstMinute.medianFirstFullscreenSeconds}};
  Json sessions = Json::array();
  for (const auto& s : f.sessions)
    sessions.push_back({{"id", s.id},
                        {"playSeconds", s.playSeconds},
                        {"impressions", s.impressions},
                        {"revenue", s.revenue},
                        {"fullscreenAds", s.fullscreenAds},
                        {"levelsCompleted", s.levelsCompleted},
                        {"endReason", s.endReason}});
  j["sessions"] = std::move(sessions);
  Json buckets = Json::array();
  for (const auto& b : f.sessionRevenue) buckets.push_back({{"from", b.from}, {"to", b.to}, {"sessions", b.sessions}});
  j["sessionRevenue"] = std::move(buckets);
  j["houseImpressions"] = CountsJson(f.houseImpressions);
  j["houseClicks"] = CountsJson(f.houseClicks);
  j["storeClicks"] = CountsJson(f.storeClicks);
  return j;
}

}  // namespace

nlohmann::ordered_json FiguresJson(const std::vector<SetFigures>& sets) {
  Json out;
  // Assigned before the loop so that an empty input still yields an empty list under "sets".
  out["sets"] = Json::array();
  for (const auto& s : sets) out["sets"].push_back(SetJson(s));
  return out;
}

}  // namespace adreport
