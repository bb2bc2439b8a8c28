#include "menus/house_ads/house_ad_cache.h"

#include <array>
#include <fstream>
#include <system_error>

#include "ads/config/ad_ids.h"
#include "ads/config/config_defaults.h"
#include "ads/config/house_ad_entry.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"

namespace game::houseads {

std::string IconSuffix() { return AdIDs::icon_linkKey().value_or(std::string(kIconLinkKey)); }

std::string FullScreenSuffix() { return AdIDs::fullinters_linkKey().value_or(std::string(kFullintersLinkKey)); }

std::optional<std::filesystem::path> CacheFolder(const engine::Engine& engine) {
  const auto* device = engine.Service<engine::Device>();
  if (!device) return std::nullopt;
  return device->PersistentDataPath();
}

std::optional<std::filesystem::path> CacheFile(const std::filesystem::path& folder, std::string_view package,
                                               std::string_view suffix) {
  if (!IsValidPackageId(package)) return std::nullopt;
  return folder / (std::string(package) + std::string(suffix) + ".png");
}

bool IsStored(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 8> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  const auto got = static_cast<size_t>(in.gcount());
  constexpr std::array<unsigned char, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (got == kPng.size() && head == kPng) return true;
  return got >= 3 && head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff;
}

bool StoreImage(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + " " + file.string();
    return false;
  };
  std::filesystem::path part = file;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot create");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      return fail("cannot write");
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(part, ignored);
    return fail("cannot rename into place (" + ec.message() + ")");
  }
  return true;
}

engine::TextureRef ReadStoredImage(const std::filesystem::path& file, const engine::ImageLimits& limits,
                                   std::uintmax_t maxBytes, std::string* error) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    if (error) *error = "cannot read " + file.string() + ": " + ec.message();
    return nullptr;
  }
  if (size > maxBytes) {
    if (error)
      *error = file.string() + " is " + std::to_string(size) + " bytes, over the limit of " + std::to_string(maxBytes);
    return nullptr;
  }
  return engine::LoadImageFile(file, error, limits);
}

}  // namespace game::houseads
