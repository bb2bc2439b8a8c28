#include "platform/device/device.h"

#include <algorithm>
#include <system_error>

#include "platform/device/network_interfaces.h"
#include "platform/device/url_launcher.h"

namespace engine {

Device::Device(DeviceSettings settings, Log log) : settings_(std::move(settings)), log_(std::move(log)) {}

bool Device::OpenURL(const std::string& url) {
  if (const std::string problem = UrlProblem(url); !problem.empty()) {
    Report("device: refused to open a URL: " + problem);
    return false;
  }
  if (!settings_.headless) {
    std::string error;
    if (!LaunchDetached(settings_.urlOpener, url, error)) {
      Report("device: cannot open " + url + ": " + error);
      return false;
    }
  }
  openedUrls_.push_back(url);
  return true;
}

Reachability Device::InternetReachability() const {
  if (settings_.internetOverride)
    return *settings_.internetOverride ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
  return HasActiveNetworkInterface() ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

const std::filesystem::path& Device::PersistentDataPath() const {
  const auto& path = settings_.persistentDataPath;
  if (!path.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Report("device: cannot create " + path.string() + ": " + ec.message());
  }
  return path;
}

bool Device::IsAppInstalled(const std::string& packageId) const {
  const auto& apps = settings_.installedApps;
  return std::find(apps.begin(), apps.end(), packageId) != apps.end();
}

void Device::Report(const std::string& line) const {
  if (log_) log_(line);
}

}  // namespace engine
