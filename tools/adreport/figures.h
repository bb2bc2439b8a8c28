// The ad report's figures, computed from the analytics records of one set of
// files (one ad configuration, one test device, ...). A report holds one or
// more sets side by side; the page and --json give the same figures.
//
// Definitions, as the page states them:
// - an impression is an "ad_impression" record (its value is its revenue) or
//   a house-ad impression ("hs_house_ad_impression", no revenue);
// - a full-screen ad is one "hs_fullscreen_closed" record (network or house
//   ad), counted at the minute it was shown (close time less its seconds);
// - a simulated player's session ends with "hs_sim_quit" (reason, levels_won);
// - a session's play time is its "hs_session_end" seconds, or else the time
//   of its last record; records without a session id (older files) are split
//   into sessions where their time goes back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/analytics_record.h"
#include "tools/adreport/intervals.h"

namespace adreport {

struct Tally {
  int64_t impressions = 0;
  double revenue = 0;  // US dollars
};

struct SessionFigures {
  std::string id;
  double playSeconds = 0;
  int64_t impressions = 0;
  double revenue = 0;
  int64_t fullscreenAds = 0;
  int64_t levelsCompleted = 0;  // a simulated player's levels won, else the game's level-complete events
  std::string endReason;        // why a simulated player quit ("length", "fatigue", ...); empty otherwise
};

struct MinuteFigures {
  int minute = 0;             // 0 is the first minute of a session
  int64_t fullscreenAds = 0;  // shown in that minute, all sessions
  int64_t sessions = 0;       // sessions that played into that minute
};

struct FirstMinute {
  int64_t sessions = 0;
  int64_t sessionsWithFullscreen = 0;
  int64_t fullscreenAds = 0;
  std::map<std::string, Tally> byFormat;
  double revenue = 0;
  double medianFirstFullscreenSeconds = -1;  // -1: no session showed one
};

struct RevenueBucket {
  double from = 0, to = 0;  // [from, to) in US dollars
  int64_t sessions = 0;
};

struct SetFigures {
  std::string name;
  // What was read.
  int64_t files = 0;
  int64_t records = 0;
  int64_t tornLines = 0;
  int64_t skippedLines = 0;  // torn lines included
  std::map<std::string, int64_t> unknownEvents;
  // Totals.
  Tally total;
  double playSeconds = 0;
  int64_t fullscreenAds = 0;
  double fullscreenSeconds = 0;
  double fullscreenAdsPerPlayMinute = 0;
  double shareUnderFullscreen = 0;  // of play time, 0..1
  // Per session, with 95 % intervals: revenue, revenue per minute of play,
  // levels completed; and how the simulated players' sessions ended.
  Interval revenuePerSession, revenuePerMinute, levelsPerSession;
  std::map<std::string, int64_t> endReasons;
  // Revenue per session of each placement, with its interval.
  std::map<std::string, Interval> placementRevenuePerSession;
  // Revenue and impressions by format (ad_format), placement and network (ad_source).
  std::map<std::string, Tally> byFormat, byPlacement, byNetwork;
  std::vector<MinuteFigures> perMinute;
  FirstMinute firstMinute;
  std::vector<SessionFigures> sessions;  // in the order they started
  std::vector<RevenueBucket> sessionRevenue;
  // House ads and store links.
  std::map<std::string, int64_t> houseImpressions, houseClicks;  // by format
  std::map<std::string, int64_t> storeClicks;                     // by source
};

// The records of one file, with the name its problems are reported under.
struct LoadedFile {
  std::string name;
  engine::AnalyticsFileRead read;
};

// Figures over the records of these files (in the order given).
SetFigures ComputeFigures(const std::string& name, const std::vector<LoadedFile>& files);

// Lines for the reader about what was skipped ("<file>:<line>: torn line ...,
// skipped"), unknown events included; empty when everything was read.
std::vector<std::string> Problems(const std::vector<LoadedFile>& files, const SetFigures& figures);

}  // namespace adreport
