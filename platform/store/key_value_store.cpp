#include "platform/store/key_value_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "platform/store/move_aside.h"
#include "platform/store/sqlite_connection.h"
#include "platform/store/wal_check.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.db";

// Syncs the folder so that a newly created or renamed file's entry is durable.
bool SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string Counted(int count, const std::string& one, const std::string& many = {}) {
  return std::to_string(count) + " " + (count == 1 ? one : many.empty() ? one + "s" : many);
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path filePath, Log log)
    : filePath_(std::move(filePath)), log_(std::move(log)) {}

KeyValueStore::~KeyValueStore() {
  int saves = 0;
  for (const auto& [key, count] : failedSaves_) saves += count;
  // Only the first failure of each key and of flushing was logged: the rest
  // is told here, once.
  if (saves <= static_cast<int>(failedSaves_.size()) && failedFlushes_ <= 1) return;
  Report("prefs: " + Counted(saves, "save") + " of " + Counted(static_cast<int>(failedSaves_.size()), "key") + " and " +
         Counted(failedFlushes_, "flush", "flushes") + " failed while the store was open; the first of each was logged");
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& dataDir, Log log) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(dataDir / kFileName, std::move(log)));
  const std::string name = store->filePath_.string();

  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    store->Report("prefs: cannot create folder " + dataDir.string() + ": " + ec.message() +
                  "; settings will not be saved");
    return store;
  }

  store->SetAsideStrayLog();
  if (const auto damage = FindDamageInLog(name + "-wal")) {
    std::string error;
    const auto copy = KeepCopy(name + "-wal", error);
    store->Report("prefs: the log " + name + "-wal is damaged (" + *damage + "); " +
                  (copy ? "kept a copy at " + copy->string() : "could not keep a copy (" + error + ")"));
  }

  int skipped = 0;
  auto result = SqliteConnection::Open(store->filePath_, store->values_, skipped);
  SqliteConnection::Entries salvaged;
  if (result.failure == SqliteConnection::Failure::Unusable) {
    salvaged = SqliteConnection::Salvage(store->filePath_);
    std::string error;
    const auto aside = MoveAside(store->filePath_, error);
    if (!aside) {
      store->Report("prefs: " + name + " is unusable (" + result.message + ") and could not be moved aside (" + error +
                    "); settings will not be saved");
      return store;
    }
    store->Report("prefs: " + name + " is unusable (" + result.message + "); moved it to " + aside->string() +
                  " and started a new store");
    result = SqliteConnection::Open(store->filePath_, store->values_, skipped);
  }
  if (!result.connection) {
    store->Report("prefs: cannot open " + name + " (" + result.message + "); settings will not be saved");
    return store;
  }
  if (result.wasEmpty) store->Report("prefs: " + name + " was an empty file (0 bytes); started a new store in it");
  if (result.readOnly) {
    store->readOnlyReason_ = result.message.empty() ? "the store cannot be written" : result.message;
    store->Report("prefs: cannot open " + name + " for writing (" + store->readOnlyReason_ +
                  "); opened it read-only: saved values are shown, nothing will be saved");
  }
  if (skipped > 0)
    store->Report("prefs: ignored " + std::to_string(skipped) + " entries of an unknown type in " + name);
  store->db_ = std::move(result.connection);
  if (!salvaged.empty()) store->Restore(salvaged);
  return store;
}

void KeyValueStore::SetAsideStrayLog() {
  const std::string name = filePath_.string();
  std::error_code ec;
  const bool noDatabase = !std::filesystem::exists(filePath_, ec) || std::filesystem::file_size(filePath_, ec) == 0;
  const auto logSize = std::filesystem::file_size(name + "-wal", ec);
  if (!noDatabase || ec || logSize == 0) return;
  std::string error;
  if (const auto moved = MoveAsideLeftoverLog(filePath_, error))
    Report("prefs: found the log " + name + "-wal without its database; moved it to " + moved->string());
  else
    Report("prefs: found the log " + name + "-wal without its database and could not move it (" + error + ")");
}

void KeyValueStore::Restore(const SqliteConnection::Entries& entries) {
  std::string error;
  if (!db_->UpsertAll(entries, error)) {
    Report("prefs: could not copy the " + std::to_string(entries.size()) +
           " entries still readable in the damaged store: " + error);
    return;
  }
  for (const auto& [key, value] : entries) values_.insert_or_assign(key, value);
  Report("prefs: copied " + std::to_string(entries.size()) + " entries still readable in the damaged store");
}

int KeyValueStore::GetInt(const std::string& key) const { return GetInt(key, 0); }

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* number = std::get_if<std::int32_t>(&it->second);
  return number ? *number : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return {};
  const auto* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string();
}

bool KeyValueStore::HasKey(const std::string& key) const { return values_.contains(key); }

std::optional<KeyValueStore::Value> KeyValueStore::Get(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::pair<std::string, KeyValueStore::Value>> KeyValueStore::Entries() const {
  return {values_.begin(), values_.end()};
}

bool KeyValueStore::SetInt(const std::string& key, std::int32_t value) { return Write(key, value); }

bool KeyValueStore::SetString(const std::string& key, const std::string& value) { return Write(key, value); }

bool KeyValueStore::Write(const std::string& key, Value value) {
  const std::span<const std::string> keys(&key, 1);
  if (!db_) {
    ReportFailedSave(keys, "prefs: cannot save \"" + key + "\": no store is open");
    return false;
  }
  if (!readOnlyReason_.empty()) {
    ReportFailedSave(keys, "prefs: cannot save \"" + key + "\": " + filePath_.string() + " is open for reading only (" +
                               readOnlyReason_ + ")");
    return false;
  }
  std::string error;
  if (!db_->Upsert(key, value, error)) {
    // The row was not committed, so the remembered value stays as it was.
    ReportFailedSave(keys, "prefs: cannot save \"" + key + "\" to " + filePath_.string() + ": " + error);
    return false;
  }
  values_.insert_or_assign(key, std::move(value));
  return true;
}

bool KeyValueStore::SetAll(const std::vector<std::pair<std::string, Value>>& entries) {
  const std::string what = entries.empty() ? std::string("nothing") : "\"" + entries.front().first + "\" and the rest";
  std::vector<std::string> keys;
  for (const auto& entry : entries) keys.push_back(entry.first);
  if (!db_) {
    ReportFailedSave(keys, "prefs: cannot save " + what + ": no store is open");
    return false;
  }
  if (!readOnlyReason_.empty()) {
    ReportFailedSave(keys, "prefs: cannot save " + what + ": " + filePath_.string() + " is open for reading only (" +
                               readOnlyReason_ + ")");
    return false;
  }
  std::string error;
  if (!db_->UpsertAll(entries, error)) {
    // Rolled back as a whole, so the remembered values stay as they were.
    ReportFailedSave(keys, "prefs: cannot save " + what + " to " + filePath_.string() + ": " + error);
    return false;
  }
  for (const auto& [key, value] : entries) values_.insert_or_assign(key, value);
  return true;
}

bool KeyValueStore::Flush() {
  if (!db_ || !readOnlyReason_.empty()) {
    ReportFailedFlush("prefs: cannot flush " + filePath_.string() + ": " +
                      (db_ ? "it is open for reading only" : "no store is open"));
    return false;
  }
  std::string error;
  if (!db_->Checkpoint(error)) {
    ReportFailedFlush("prefs: cannot flush " + filePath_.string() + ": " + error);
    return false;
  }
  const auto folder = filePath_.has_parent_path() ? filePath_.parent_path() : std::filesystem::path(".");
  if (!SyncFolder(folder)) {
    ReportFailedFlush("prefs: cannot sync the folder of " + filePath_.string());
    return false;
  }
  return true;
}

void KeyValueStore::Report(const std::string& line) const {
  if (log_) log_(line);
}

void KeyValueStore::ReportFailedSave(std::span<const std::string> keys, const std::string& line) {
  bool first = false;
  for (const std::string& key : keys) first = failedSaves_[key]++ == 0 || first;
  if (first || keys.empty()) Report(line);
}

void KeyValueStore::ReportFailedFlush(const std::string& line) {
  if (failedFlushes_++ == 0) Report(line);
}

}  // namespace engine
