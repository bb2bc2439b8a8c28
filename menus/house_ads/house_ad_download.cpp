#include "menus/house_ads/house_ad_download.h"

#include "ads/behaviours/config_urls.h"
#include "ads/config/config_defaults.h"
#include "menus/house_ads/house_ad_cache.h"
#include "ads/config/house_ad_entry.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/web/web_await.h"
#include "platform/web/web_client.h"

namespace game::houseads {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const char a = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (a != prefix[i]) return false;
  }
  return true;
}

// The largest house-ad image downloaded or read back from the cache.
int MaxImageBytes(engine::Engine& engine) {
  return engine.settings().GetInt("web.maxImageBytes", 8 * 1024 * 1024);
}

}  // namespace

std::string Printable(std::string_view text) {
  constexpr size_t kMax = 200;
  std::string out;
  for (const char c : text.substr(0, kMax)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (text.size() > kMax) out += "...";
  return out;
}

std::optional<std::string> ImageRequestUrl(std::string_view link, const std::filesystem::path& streamingAssets,
                                           std::string* why) {
  auto refuse = [&](const std::string& reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://")) return std::string(link);
  if (!link.starts_with("file:")) return refuse("not an http or https link");
  if (!IsStreamingAssetsLink(link)) return refuse("not a plain path inside the streaming-assets folder");
  const std::string shipped = "file://" + std::string(kStreamingAssetsPlaceholder) + "/";
  std::string_view relative = link.substr(shipped.size());
  relative = relative.substr(0, relative.find('?'));
  if (streamingAssets.empty()) return refuse("no streaming-assets folder");
  return FileUrl(streamingAssets / std::filesystem::path(std::string(relative)));
}

engine::Routine DownloadImage(engine::Engine& engine, std::string link, ImageDownload& out) {
  out = {};
  const auto* device = engine.Service<engine::Device>();
  std::string why;
  const std::optional<std::string> url =
      ImageRequestUrl(link, device ? device->StreamingAssetsPath() : std::filesystem::path(), &why);
  if (!url) {
    out.error = "refused link \"" + Printable(link) + "\": " + why;
    co_return;
  }
  auto* web = engine.Service<engine::WebClient>();
  if (!web) {
    out.error = "no web client is installed";
    co_return;
  }
  // ImageRequestUrl builds file URLs itself, only into the streaming-assets
  // folder; every other link stays a link from outside (http and https).
  engine::RequestOptions options;
  options.origin = url->starts_with("file:") ? engine::UrlOrigin::Game : engine::UrlOrigin::Outside;
  options.maxBytes = MaxImageBytes(engine);
  const std::shared_ptr<engine::WebRequest> request = web->Get(*url, options);
  co_await request;
  if (request->IsError()) {
    out.error = request->Error();
    co_return;
  }
  const auto bytes = request->Bytes();
  std::string decodeError;
  out.texture = engine::DecodeImage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                    &decodeError, {}, engine::ImageLimitsFrom(engine.settings()));
  if (!out.texture) {
    out.error = decodeError.empty() ? "not a PNG or JPEG image" : decodeError;
    co_return;
  }
  out.bytes.assign(bytes.begin(), bytes.end());
}

namespace {

engine::Routine DownloadAndStore(engine::Engine& engine, const std::string& entry, const std::filesystem::path& file,
                                 ImageDownload& out) {
  co_await DownloadImage(engine, Get_link(entry).value_or(""), out);
  if (out.ok()) StoreImage(file, out.bytes, &out.storeError);
}

}  // namespace

engine::Routine FetchToCache(engine::Engine& engine, std::string entry, std::filesystem::path file,
                             ImageDownload& out) {
  out = {};
  if (IsStored(file)) co_return;
  co_await DownloadAndStore(engine, entry, file, out);
}

engine::Routine LoadCachedPicture(engine::Engine& engine, std::string entry, std::filesystem::path file,
                                  ImageDownload& out) {
  out = {};
  if (IsStored(file)) {
    std::string readError;
    if ((out.texture = ReadStoredImage(file, engine::ImageLimitsFrom(engine.settings()), MaxImageBytes(engine),
                                       &readError)))
      co_return;
    engine.log().LogWarning("house ads: the stored picture cannot be used (" + readError + "); fetching it again");
  }
  co_await DownloadAndStore(engine, entry, file, out);
}

}  // namespace game::houseads
