#include "tools/adreport/figures.h"

#include <algorithm>
#include <cmath>

namespace adreport {

namespace {

constexpr const char* kImpression = "ad_impression";
constexpr const char* kHouseImpression = "hs_house_ad_impression";
constexpr const char* kHouseClick = "hs_house_ad_click";
constexpr const char* kStoreClick = "hs_store_click";
constexpr const char* kFullscreenClosed = "hs_fullscreen_closed";
constexpr const char* kSessionEnd = "hs_session_end";
constexpr const char* kPlayerQuit = "hs_sim_quit";
constexpr const char* kLevelCompletePrefix = "VOXA5_LC_";

bool KnownEvent(const std::string& e) {
  for (const char* known :
       {kImpression, kHouseImpression, kHouseClick, kStoreClick, kFullscreenClosed, kSessionEnd, kPlayerQuit})
    if (e == known) return true;
  return e.starts_with("VOXA5_");  // the game's progress events: read, not charted
}

struct Session {
  std::string id;
  std::vector<const engine::AnalyticsRecord*> records;
};

// Sessions in the order they first appear; records without an id are split
// where their time goes back (a new launch appended to the same file).
std::vector<Session> GroupSessions(const std::vector<LoadedFile>& files) {
  std::vector<Session> sessions;
  std::map<std::string, size_t> index;
  for (const LoadedFile& file : files) {
    int anonymous = 0;
    double lastTime = -1;
    for (const auto& r : file.read.records) {
      std::string id = r.session;
      if (id.empty()) {
        if (r.time < lastTime || anonymous == 0) ++anonymous;
        lastTime = r.time;
        id = file.name + "#" + std::to_string(anonymous);
      }
      auto [it, added] = index.try_emplace(id, sessions.size());
      if (added) sessions.push_back({id, {}});
      sessions[it->second].records.push_back(&r);
    }
  }
  return sessions;
}

void Add(Tally& t, double revenue) {
  ++t.impressions;
  t.revenue += revenue;
}

// A bucket width of 1, 2 or 5 times a power of ten giving at most `most` buckets.
double NiceWidth(double top, int most) {
  if (top <= 0) return 0.001;
  const double raw = top / most;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double step : {1.0, 2.0, 5.0, 10.0})
    if (step * power >= raw) return step * power;
  return 10 * power;
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

SetFigures ComputeFigures(const std::string& name, const std::vector<LoadedFile>& files) {
  SetFigures f;
  f.name = name;
  f.files = static_cast<int64_t>(files.size());
  for (const LoadedFile& file : files) {
    f.records += static_cast<int64_t>(file.read.records.size());
    f.tornLines += static_cast<int64_t>(file.read.tornLines);
    f.skippedLines += static_cast<int64_t>(file.read.problems.size());
  }

  std::vector<double> firstFullscreen;
  std::map<int, int64_t> adsPerMinute;
  std::map<std::string, std::vector<double>> placementRevenue;  // per session, sessions before it at 0
  for (const Session& s : GroupSessions(files)) {
    SessionFigures sf;
    sf.id = s.id;
    double lastTime = 0, endSeconds = -1, firstShown = -1;
    int64_t levelEvents = 0, levelsWon = -1;
    for (const engine::AnalyticsRecord* r : s.records) {
      lastTime = std::max(lastTime, r->time);
      const std::string& e = r->event;
      if (!KnownEvent(e)) {
        ++f.unknownEvents[e];
        continue;
      }
      const std::string placement = r->placement.value_or("(none)");
      if (e.starts_with(kLevelCompletePrefix)) ++levelEvents;
      if (e == kImpression) {
        const std::string format = r->Text("ad_format"), network = r->Text("ad_source");
        const double value = r->Number("value");
        Add(f.total, value);
        Add(f.byFormat[format], value);
        Add(f.byPlacement[placement], value);
        Add(f.byNetwork[network], value);
        auto& perSession = placementRevenue[placement];
        perSession.resize(f.sessions.size() + 1, 0);
        perSession.back() += value;
        ++sf.impressions;
        sf.revenue += value;
        if (r->time < 60) {
          Add(f.firstMinute.byFormat[format], value);
          f.firstMinute.revenue += value;
        }
      } else if (e == kHouseImpression) {
        const std::string format = r->Text("ad_format");
        Add(f.total, 0);
        Add(f.byFormat[format], 0);
        Add(f.byPlacement[placement], 0);
        Add(f.byNetwork["house"], 0);
        ++f.houseImpressions[format];
        ++sf.impressions;
        if (r->time < 60) Add(f.firstMinute.byFormat[format], 0);
      } else if (e == kHouseClick) {
        ++f.houseClicks[r->Text("ad_format")];
      } else if (e == kStoreClick) {
        ++f.storeClicks[r->Text("source")];
      } else if (e == kFullscreenClosed) {
        const double seconds = std::max(0.0, r->Number("seconds"));
        const double shown = std::max(0.0, r->time - seconds);
        ++f.fullscreenAds;
        f.fullscreenSeconds += seconds;
        ++sf.fullscreenAds;
        ++adsPerMinute[static_cast<int>(shown / 60)];
        if (shown < 60) ++f.firstMinute.fullscreenAds;
        if (firstShown < 0 || shown < firstShown) firstShown = shown;
      } else if (e == kSessionEnd) {
        endSeconds = r->Number("seconds");
      } else if (e == kPlayerQuit) {
        sf.endReason = r->Text("reason");
        levelsWon = static_cast<int64_t>(r->Number("levels_won"));
      }
    }
    sf.levelsCompleted = levelsWon >= 0 ? levelsWon : levelEvents;
    if (!sf.endReason.empty()) ++f.endReasons[sf.endReason];
    sf.playSeconds = endSeconds >= 0 ? endSeconds : lastTime;
    f.playSeconds += sf.playSeconds;
    ++f.firstMinute.sessions;
    if (firstShown >= 0 && firstShown < 60) {
      ++f.firstMinute.sessionsWithFullscreen;
      firstFullscreen.push_back(firstShown);
    }
    f.sessions.push_back(sf);
  }
  f.firstMinute.medianFirstFullscreenSeconds = Median(firstFullscreen);
  std::vector<double> revenue, minutes, levels;
  for (const auto& s : f.sessions) {
    revenue.push_back(s.revenue);
    minutes.push_back(s.playSeconds / 60);
    levels.push_back(static_cast<double>(s.levelsCompleted));
  }
  f.revenuePerSession = MeanInterval(revenue);
  f.revenuePerMinute = RatioInterval(revenue, minutes);
  f.levelsPerSession = MeanInterval(levels);
  for (auto& [placement, perSession] : placementRevenue) {
    perSession.resize(f.sessions.size(), 0);
    f.placementRevenuePerSession[placement] = MeanInterval(perSession);
  }
  if (f.playSeconds > 0) {
    f.fullscreenAdsPerPlayMinute = f.fullscreenAds / (f.playSeconds / 60);
    f.shareUnderFullscreen = std::min(1.0, f.fullscreenSeconds / f.playSeconds);
  }

  int lastMinute = -1;
  for (const auto& s : f.sessions) lastMinute = std::max(lastMinute, static_cast<int>(std::ceil(s.playSeconds / 60)) - 1);
  for (const auto& [minute, ads] : adsPerMinute) lastMinute = std::max(lastMinute, minute);
  for (int m = 0; m <= lastMinute; ++m) {
    MinuteFigures mf;
    mf.minute = m;
    mf.fullscreenAds = adsPerMinute.count(m) ? adsPerMinute[m] : 0;
    for (const auto& s : f.sessions) mf.sessions += m == 0 || s.playSeconds > m * 60.0;
    f.perMinute.push_back(mf);
  }

  double top = 0;
  for (const auto& s : f.sessions) top = std::max(top, s.revenue);
  if (!f.sessions.empty()) {
    const double width = NiceWidth(top, 10);
    const int buckets = std::max(1, static_cast<int>(std::floor(top / width)) + 1);
    for (int b = 0; b < buckets; ++b) f.sessionRevenue.push_back({b * width, (b + 1) * width, 0});
    for (const auto& s : f.sessions)
      ++f.sessionRevenue[std::min(buckets - 1, static_cast<int>(std::floor(s.revenue / width)))].sessions;
  }
  return f;
}

std::vector<std::string> Problems(const std::vector<LoadedFile>& files, const SetFigures& figures) {
  std::vector<std::string> out;
  for (const LoadedFile& file : files) {
    if (!file.read.error.empty()) {
      out.push_back(file.name + ": " + file.read.error + ", skipped");
      continue;
    }
    if (file.read.records.empty() && !file.read.problems.empty())
      out.push_back(file.name + ": not an analytics file (no record in " +
                    std::to_string(file.read.problems.size()) + " lines), skipped");
    else
      for (const auto& p : file.read.problems)
        out.push_back(file.name + ":" + std::to_string(p.line) + ": " + p.what + ", skipped");
  }
  for (const auto& [event, count] : figures.unknownEvents)
    out.push_back("unknown event \"" + event + "\" (" + std::to_string(count) + " records), skipped");
  return out;
}

}  // namespace adreport
