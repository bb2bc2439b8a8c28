#include "platform/sdk/jsonl_analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <random>

namespace engine {

namespace {

constexpr const char* kSessionEnd = "hs_session_end";

// The whole text in as many writes as it takes; false on an error.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string NewAnalyticsSession() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device device;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    const uint32_t word = device();
    for (int shift = 0; shift < 32; shift += 4) id += kHex[(word >> shift) & 15];
  }
  return id;
}

std::string JsonlAnalytics::UtcText(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];  // room for any int the format could be given
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(((ms % 1000) + 1000) % 1000));
  return text;
}

JsonlAnalytics::JsonlAnalytics(JsonlAnalyticsOptions options)
    : options_(std::move(options)), launchUtc_(options_.launchUtc.value_or(std::chrono::system_clock::now())) {
  if (options_.session.empty()) options_.session = NewAnalyticsSession();
}

AnalyticsRecord JsonlAnalytics::Record(const std::string& name, const std::vector<AnalyticsParameter>* parameters,
                                       const std::string* placement) const {
  AnalyticsRecord r;
  r.event = name;
  r.session = options_.session;
  r.time = options_.clock ? options_.clock() : 0;
  // The wall clock of the launch moved on by the engine's real time, so a
  // headless run on the simulated clock writes the times its events had.
  const auto since = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(std::isfinite(r.time) ? r.time : 0));
  r.utc = UtcText(launchUtc_ + since);
  r.version = options_.version;
  if (placement) r.placement = *placement;
  if (options_.place) {
    AnalyticsPlace place = options_.place();
    r.scene = std::move(place.scene);
    r.mode = std::move(place.mode);
    r.level = place.level;
  }
  if (parameters) r.parameters = *parameters;
  return r;
}

void JsonlAnalytics::LogEvent(const std::string& name) { Write(Record(name, nullptr, nullptr)); }

void JsonlAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  Write(Record(name, &parameters, nullptr));
}

void JsonlAnalytics::LogAdEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                                const std::string& placement) {
  Write(Record(name, &parameters, &placement));
}

void JsonlAnalytics::EndSession() {
  if (!started_ || ended_) return;
  ended_ = true;
  const std::vector<AnalyticsParameter> parameters{{"seconds", options_.clock ? options_.clock() : 0.0}};
  Write(Record(kSessionEnd, &parameters, nullptr));
}

void JsonlAnalytics::Write(const AnalyticsRecord& record) {
  started_ = true;
  Append(FormatAnalyticsRecord(record));
}

void JsonlAnalytics::Fail(const std::string& why) {
  if (reportedFailure_) return;
  reportedFailure_ = true;
  if (options_.errorLog) options_.errorLog("analytics: " + why + "; events are dropped");
}

void JsonlAnalytics::EndTornLine() {
  // Once per session: a file that does not end in a newline was cut short
  // mid-record; end that line so the fragment stays apart from new records.
  checkedTail_ = true;
  const int fd = ::open(options_.file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char last = '\n';
  const off_t size = ::lseek(fd, 0, SEEK_END);
  if (size > 0 && ::pread(fd, &last, 1, size - 1) != 1) last = '\n';
  ::close(fd);
  if (last == '\n') return;
  Append("");
  if (options_.infoLog)
    options_.infoLog("analytics: the last line of " + options_.file.filename().string() +
                     " was cut short; it is kept as a line of its own");
}

void JsonlAnalytics::Rotate() {
  std::error_code ec;
  const auto dir = options_.file.parent_path();
  uint64_t newest = 0;
  std::vector<std::filesystem::path> rotated;
  for (const auto& path : AnalyticsFilesIn(dir.empty() ? "." : dir))
    if (path.filename() != options_.file.filename()) rotated.push_back(path);
  for (const auto& path : rotated) {
    const std::string name = path.stem().string();  // "analytics.<n>"
    newest = std::max<uint64_t>(newest, std::strtoull(name.c_str() + name.rfind('.') + 1, nullptr, 10));
  }
  std::filesystem::rename(options_.file, RotatedAnalyticsFile(options_.file, newest + 1), ec);
  if (ec) return Fail("cannot rotate " + options_.file.string() + ": " + ec.message());
  rotated.push_back(RotatedAnalyticsFile(options_.file, newest + 1));
  const int keep = std::max(1, options_.keepFiles);
  for (size_t i = 0; i + keep < rotated.size(); ++i) {
    std::filesystem::remove(rotated[i], ec);
    if (options_.infoLog)
      options_.infoLog("analytics: removed " + rotated[i].filename().string() + ", the oldest of more than " +
                       std::to_string(keep) + " rotated files");
  }
}

void JsonlAnalytics::Append(const std::string& record) {
  if (options_.file.empty()) return Fail("no data folder");
  if (!checkedTail_) EndTornLine();
  const std::string text = record + "\n";
  std::error_code ec;
  const auto size = std::filesystem::file_size(options_.file, ec);
  if (!ec && size > 0 && size + text.size() > options_.maxFileBytes && !record.empty()) Rotate();
  const int fd = ::open(options_.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return Fail("cannot open " + options_.file.string() + ": " + std::strerror(errno));
  const bool ok = WriteAll(fd, text);
  const bool closed = ::close(fd) == 0;
  if (!ok || !closed) Fail("cannot write " + options_.file.string() + ": " + std::strerror(errno));
}

}  // namespace engine
