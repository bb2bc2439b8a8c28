#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the device reports and how it behaves, filled from the settings file
// and the command line.
struct DeviceSettings {
  // Headless: URLs are only recorded, never handed to a program. Defaults
  // to true so that a settings struct left unset never launches anything.
  bool headless = true;
  std::string platform = "Android";  // "Android", "IPhonePlayer", "LinuxPlayer", ...
  std::string packageId = "com.example.game";
  // When set, reachability is this (true: local network) instead of what the
  // network interfaces say.
  std::optional<bool> internetOverride;
  // Package ids that count as installed on the device.
  std::vector<std::string> installedApps;
  std::filesystem::path streamingAssetsPath;
  std::filesystem::path persistentDataPath;
  // Program that opens a URL in window mode, found through PATH unless it
  // holds a '/'. It is run as `urlOpener URL` without a shell.
  std::string urlOpener = "xdg-open";
};

}  // namespace engine
