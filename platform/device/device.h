#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/device_settings.h"

namespace engine {

enum class Reachability {
  NotReachable,
  ViaCarrierData,
  ViaLocalAreaNetwork,
};

// The application and device services the game calls: opening URLs, quitting,
// the platform and package names, reachability, the never-sleep flag, the data
// folders and the installed-package query. Use from the main thread.
class Device {
 public:
  using Log = std::function<void(const std::string&)>;

  // log receives one line per refused or failed operation; it may be empty.
  explicit Device(DeviceSettings settings, Log log = {});

  // Opens url: headless, only records it; in window mode, also runs
  // `urlOpener url` as a detached process, without a shell. A URL that is
  // empty, starts with '-' or holds a control character is refused (logged,
  // false), so that it can never be taken as an option or split into lines.
  // False, logged, when the opener could not be started.
  bool OpenURL(const std::string& url);
  // Every URL accepted by OpenURL, oldest first.
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

  // Asks the engine loop to stop; it polls QuitRequested once a frame.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  const std::string& Platform() const { return settings_.platform; }
  void SetPlatform(std::string platform) { settings_.platform = std::move(platform); }
  const std::string& PackageId() const { return settings_.packageId; }
  bool Headless() const { return settings_.headless; }

  // The override when one is set; otherwise via local network when a
  // non-loopback interface is up and running with an IPv4 or IPv6 address,
  // else not reachable. Carrier data is never inferred from interfaces.
  Reachability InternetReachability() const;

  // Whether the screen should stay on; the window layer applies it.
  bool NeverSleep() const { return neverSleep_; }
  void SetNeverSleep(bool neverSleep) { neverSleep_ = neverSleep; }

  // Read-only assets shipped with the game.
  const std::filesystem::path& StreamingAssetsPath() const { return settings_.streamingAssetsPath; }
  // Writable folder for saved data, created if missing (a failure is logged).
  const std::filesystem::path& PersistentDataPath() const;

  // Whether a package with this id is installed (from the settings list).
  // The phone's runtime throws for a missing package; here that is false.
  bool IsAppInstalled(const std::string& packageId) const;

 private:
  void Report(const std::string& line) const;

  DeviceSettings settings_;
  Log log_;
  std::vector<std::string> openedUrls_;
  bool quitRequested_ = false;
  bool neverSleep_ = false;
};

}  // namespace engine
