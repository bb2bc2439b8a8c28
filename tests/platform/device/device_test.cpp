#include "platform/device/device.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

TEST(Device, ReportsItsSettings) {
  DeviceSettings settings;
  settings.packageId = "com.haulage.game";
  settings.streamingAssetsPath = "assets/streaming";
  const Device device(settings);
  EXPECT_EQ(device.Platform(), "Android");
  EXPECT_EQ(device.PackageId(), "com.haulage.game");
  EXPECT_EQ(device.StreamingAssetsPath(), std::filesystem::path("assets/streaming"));
  EXPECT_TRUE(device.Headless());
}

TEST(Device, PlatformCanBeSwitched) {
  Device device(DeviceSettings{});
  device.SetPlatform("IPhonePlayer");
  EXPECT_EQ(device.Platform(), "IPhonePlayer");
}

TEST(Device, QuitAndNeverSleepAreFlags) {
  Device device(DeviceSettings{});
  EXPECT_FALSE(device.QuitRequested());
  EXPECT_FALSE(device.NeverSleep());
  device.Quit();
  device.SetNeverSleep(true);
  EXPECT_TRUE(device.QuitRequested());
  EXPECT_TRUE(device.NeverSleep());
}

TEST(Device, InstalledAppsComeFromTheList) {
  DeviceSettings settings;
  settings.installedApps = {"com.other.game", "com.maps.app"};
  const Device device(settings);
  EXPECT_TRUE(device.IsAppInstalled("com.maps.app"));
  EXPECT_FALSE(device.IsAppInstalled("com.Maps.app"));
  EXPECT_FALSE(device.IsAppInstalled(""));
  EXPECT_FALSE(Device(DeviceSettings{}).IsAppInstalled("com.maps.app"));
}

TEST(Device, PersistentDataPathIsCreated) {
  std::string pattern = (std::filesystem::temp_directory_path() / "device-test-XXXXXX").string();
  const std::filesystem::path root = ::mkdtemp(pattern.data());
  DeviceSettings settings;
  settings.persistentDataPath = root / "save" / "data";
  const Device device(settings);
  EXPECT_EQ(device.PersistentDataPath(), root / "save" / "data");
  EXPECT_TRUE(std::filesystem::is_directory(root / "save" / "data"));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
