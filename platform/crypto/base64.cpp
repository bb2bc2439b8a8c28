#include "platform/crypto/base64.h"

#include <openssl/evp.h>

#include <array>

namespace engine {
namespace {

enum class CharClass : uint8_t { Invalid, Digit, Pad, Space };

// Spaces, tabs, CR and LF are skipped; everything outside the alphabet and
// '=' is invalid.
constexpr std::array<CharClass, 256> MakeClasses() {
  std::array<CharClass, 256> classes{};
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = CharClass::Digit;
  for (int c = 'a'; c <= 'z'; ++c) classes[c] = CharClass::Digit;
  for (int c = '0'; c <= '9'; ++c) classes[c] = CharClass::Digit;
  classes['+'] = CharClass::Digit;
  classes['/'] = CharClass::Digit;
  classes['='] = CharClass::Pad;
  for (const char c : {' ', '\t', '\r', '\n'}) classes[static_cast<unsigned char>(c)] = CharClass::Space;
  return classes;
}

constexpr std::array<CharClass, 256> kClasses = MakeClasses();

// True when every byte is a digit of the alphabet. Plain comparisons with no
// early exit, so the compiler checks many bytes per instruction.
bool AllDigits(std::string_view text) {
  unsigned char bad = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const auto letter = static_cast<unsigned char>(static_cast<unsigned char>((c | 0x20) - 'a') < 26);
    const auto digit = static_cast<unsigned char>(static_cast<unsigned char>(c - '0') < 10);
    const auto sign = static_cast<unsigned char>((c == '+') | (c == '/'));
    bad |= static_cast<unsigned char>((letter | digit | sign) ^ 1);
  }
  return bad == 0;
}

// The decoded bytes of compact, well-formed text (groups of four, '=' only at the end).
std::optional<std::vector<uint8_t>> DecodeCompact(std::string_view text, size_t padding) {
  std::vector<uint8_t> bytes(text.size() / 4 * 3);
  if (!text.empty()) {
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0) return std::nullopt;
  }
  bytes.resize(bytes.size() - padding);
  return bytes;
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  // EVP_EncodeBlock takes an int length; configuration files are far smaller.
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(written));
  return text;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  // OpenSSL's block decoder reads '=' as a zero digit anywhere and rejects
  // white space inside the text, so check the form here and hand it only
  // compact, well-formed groups. Most files are one run of digits, then the
  // padding and perhaps a line break: that form is checked in one fast pass.
  std::string_view body = text;
  while (!body.empty() && kClasses[static_cast<unsigned char>(body.back())] == CharClass::Space) body.remove_suffix(1);
  const size_t compactSize = body.size();
  size_t tailPads = 0;
  while (!body.empty() && body.back() == '=' && tailPads < 3) {
    body.remove_suffix(1);
    ++tailPads;
  }
  if (tailPads <= 2 && compactSize % 4 == 0 && AllDigits(body))
    return DecodeCompact(text.substr(0, compactSize), tailPads);

  size_t digits = 0;
  size_t padding = 0;
  bool hasSpace = false;
  for (const char c : text) {
    switch (kClasses[static_cast<unsigned char>(c)]) {
      case CharClass::Digit:
        if (padding > 0) return std::nullopt;  // a digit after '='
        ++digits;
        break;
      case CharClass::Pad:
        ++padding;
        break;
      case CharClass::Space:
        hasSpace = true;
        break;
      case CharClass::Invalid:
        return std::nullopt;
    }
  }
  const size_t total = digits + padding;
  if (total % 4 != 0 || padding > 2) return std::nullopt;

  std::string compact;
  if (hasSpace) {
    compact.reserve(total);
    for (const char c : text) {
      if (kClasses[static_cast<unsigned char>(c)] != CharClass::Space) compact.push_back(c);
    }
    text = compact;
  }
  return DecodeCompact(text.substr(0, total), padding);
}

}  // namespace engine
