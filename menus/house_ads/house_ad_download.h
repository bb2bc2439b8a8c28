// Fetching a house-ad picture through the web layer, as a routine that the
// screens await: `co_await DownloadImage(engine(), link, result);`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/media/texture.h"

namespace engine {
class Engine;
}

namespace game::houseads {

// The address an image link is fetched from. http and https links as they
// are; "file://{streamingAssets}/" followed by a relative path (a picture
// shipped with the game) becomes the file URL of that path inside the
// streaming-assets folder, the query dropped. Anything else, and a shipped
// path that could leave the folder, is none, with the reason in *why.
std::optional<std::string> ImageRequestUrl(std::string_view link, const std::filesystem::path& streamingAssets,
                                           std::string* why = nullptr);

// Text from a configuration made safe for one log line: control characters
// become "?", and anything past 200 characters is cut.
std::string Printable(std::string_view text);

struct ImageDownload {
  engine::TextureRef texture;       // the decoded picture; null on failure
  std::vector<std::uint8_t> bytes;  // the body as received, kept only when it decodes
  std::string error;                // why it failed; empty on success
  std::string storeError;           // why a downloaded picture could not be stored; empty otherwise
  bool ok() const { return texture != nullptr; }
};

// Requests the link and waits for the answer; out holds a decoded picture,
// or the error (a refused link, a transport or HTTP error, a body that is
// not a PNG or JPEG). Never blocks the frame loop.
engine::Routine DownloadImage(engine::Engine& engine, std::string link, ImageDownload& out);

// Makes sure the cache file holds the entry's picture: nothing is requested
// when it is stored; otherwise the picture is downloaded and stored. Success
// when out.error and out.storeError are both empty.
engine::Routine FetchToCache(engine::Engine& engine, std::string entry, std::filesystem::path file, ImageDownload& out);

// The entry's picture in out.texture: read from the cache file when stored
// (a file that no longer decodes is fetched again), otherwise downloaded and
// stored (a failed store leaves the picture usable, see out.storeError).
engine::Routine LoadCachedPicture(engine::Engine& engine, std::string entry, std::filesystem::path file,
                                  ImageDownload& out);

}  // namespace game::houseads
