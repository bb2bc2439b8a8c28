// URLs of the configuration files: the shipped file as a file URL, and the
// "{streamingAssets}" placeholder that shipped configurations use for the
// streaming-assets folder ("file://{streamingAssets}/remote/account.xml").
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

// "file://" and the absolute path, with characters that would end or split a
// URL path (space, '%', '#', '?') percent-encoded.
std::string FileUrl(const std::filesystem::path& path);

// Replaces every kStreamingAssetsPlaceholder ("{streamingAssets}") in url with the folder's absolute path,
// percent-encoded as in FileUrl.
std::string ExpandStreamingAssets(const std::string& url, const std::filesystem::path& streamingAssets);

// True when url is "file://{streamingAssets}/<path>[?query]" with a path of
// plain segments (letters, digits, ".", "_" and "-"; none empty, "." or
// ".."): a link into the game's own
// streaming-assets folder, which the game itself turns into a file URL. Any
// other file URL read from a configuration is a link from outside.
bool IsStreamingAssetsLink(std::string_view url);

}  // namespace game
