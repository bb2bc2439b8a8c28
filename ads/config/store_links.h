// Store links the ad engine and the house-ad screens open.
#pragma once

#include <string>
#include <string_view>

namespace game {

// Percent-encodes every byte except the URL's unreserved characters
// (letters, digits, "-", ".", "_", "~"), so text from a configuration stays
// one query value: "A&B Games #1" gives "A%26B%20Games%20%231".
std::string PercentEncode(std::string_view text);

// "market://details?id=" followed by the package id, encoded.
std::string StoreDetailsUrl(std::string_view packageId);

// "market://search?q=pub:" followed by the publisher's account name, encoded.
std::string StoreSearchUrl(std::string_view accountName);

}  // namespace game
