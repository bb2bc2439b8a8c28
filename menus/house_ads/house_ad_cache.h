// The house-ad image cache: one file per promoted package and kind in the
// persistent data folder, named package + suffix + ".png" ("#icon" for
// icons, "%fulladd" for full-screen pictures). A file is written under a
// temporary name and renamed into place, so a file with the final name is
// always complete; a stored file is reused on every later launch.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/media/texture.h"

namespace engine {
class Engine;
}

namespace game::houseads {

// The suffixes the game reads from AdIDs, with their launch values while the
// configuration reader has not set them.
std::string IconSuffix();
std::string FullScreenSuffix();

// The persistent data folder; none without a Device service.
std::optional<std::filesystem::path> CacheFolder(const engine::Engine& engine);

// folder "/" package suffix ".png"; none when the package is not a store
// package id (it would otherwise leave the folder or name another file).
std::optional<std::filesystem::path> CacheFile(const std::filesystem::path& folder, std::string_view package,
                                               std::string_view suffix);

// A stored image: a regular file that begins like a PNG or a JPEG.
bool IsStored(const std::filesystem::path& file);

// Writes bytes to file + ".part", then renames it to file. False with
// *error on any failure; the final name is then untouched.
bool StoreImage(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string* error);

// The stored image, decoded; null with *error when it is missing, damaged
// or larger than maxBytes (the download limit: a larger file was not stored
// by the game, and is refused before any of it is read).
engine::TextureRef ReadStoredImage(const std::filesystem::path& file, const engine::ImageLimits& limits,
                                   std::uintmax_t maxBytes, std::string* error);

}  // namespace game::houseads
