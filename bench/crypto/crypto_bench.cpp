// Reading a configuration file end to end (Base64, key derivation,
// Rijndael-256-CBC, UTF-8 check, XML parse, apply) with our cipher and with
// libmcrypt's in its place, for a 4 KB and a 1 MB document; and the cipher
// step alone. Run: build/bench/crypto/crypto_bench

#include <benchmark/benchmark.h>

#include <string>

#include "ads/config/ad_ids.h"
#include "ads/config/config_apply.h"
#include "ads/config/config_defaults.h"
#include "ads/config/config_error.h"
#include "ads/config/string_cipher.h"
#include "ads/config/utf8.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/rijndael256_cbc.h"
#include "tests/platform/crypto/mcrypt_reference.h"

namespace {

const std::string kPassword(game::kDefaultConfigPassword);

// A global-stage document of about `size` bytes of plaintext: settings
// elements like the shipped ones, repeated.
std::string MakeDocument(size_t size) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameConfiguration>\n";
  for (int i = 0; xml.size() < size; ++i) {
    const std::string n = std::to_string(i);
    xml +=
        "  <ADDIDs CheckFull_Exit=\"false\" CheckFull_Pause=\"false\" CheckFull_LevelMain=\"false\""
        " CheckFull_GP=\"false\" CheckBanner=\"true\" CheckB_Banner=\"true\" CheckTwo_Banner=\"false\""
        " CheckBannerST=\"true\" CheckOpnAd=\"true\""
        " MaxInster_ID=\"ca-app-pub-3940256099942544/1033173712\""
        " MaxVideo_ID=\"ca-app-pub-3940256099942544/5224354917\""
        " MaxBan_ID=\"ca-app-pub-3940256099942544/6300978111\""
        " MaxRec_ID=\"ca-app-pub-3940256099942544/6300978111\""
        " MaxApOpn_ID=\"ca-app-pub-3940256099942544/9257395921\""
        " ApplovinKey_ID=\"" +
        std::string(game::kDefaultSdkKey) +
        "\""
        " Tm_OpnAd=\"" +
        n +
        "\" Nm_OpnAd=\"4\" AO_N=\"Studio Racer Games\""
        " PakgeA=\"https://example.invalid/promo/icon/com.studio.racer" +
        n +
        ".png?dl=1\""
        " PakgeB=\"https://example.invalid/promo/icon/com.studio.bikestunts.png?dl=1\""
        " PakgeC=\"https://example.invalid/promo/icon/com.studio.citybus.png?dl=1\""
        " FULAdA=\"https://example.invalid/promo/full/com.studio.racer" +
        n +
        ".jpg?dl=1\""
        " FULAdB=\"https://example.invalid/promo/full/com.studio.fueltanker.jpg?dl=1\""
        " CheckAdIcon=\"true\"/>\n";
  }
  return xml + "</GameConfiguration>\n";
}

// Everything StringCipher::Decrypt does, with libmcrypt as the cipher and
// OpenSSL's PBKDF2 as the key derivation (the reference pair).
std::string McryptDecrypt(std::string_view fileText, std::string_view password) {
  std::vector<uint8_t> bytes = engine::Base64Decode(fileText).value();
  const std::span<const uint8_t> all(bytes);
  const auto key = test_support::OpensslPbkdf2Sha1(password, all.first(32), 1000, 32);
  const std::span<uint8_t> cipher = std::span(bytes).subspan(64);
  test_support::McryptRijndael256Cbc(key, all.subspan(32, 32)).Decrypt(cipher);
  const uint8_t padding = bytes.back();
  if (padding < 1 || padding > 32) throw game::ConfigDecryptError("bad padding");
  std::string text(reinterpret_cast<const char*>(cipher.data()), cipher.size() - padding);
  if (!game::IsValidUtf8(text)) throw game::ConfigDecryptError("not UTF-8");
  return text;
}

template <class Decrypt>
void DecryptAndApply(benchmark::State& state, Decrypt decrypt) {
  const std::string plain = MakeDocument(static_cast<size_t>(state.range(0)));
  const std::string file = game::StringCipher::Encrypt(plain, kPassword);
  const game::ConfigEnvironment environment;
  for (auto _ : state) {
    game::ConfigLinks links;
    const auto document = game::ConfigDocument::Parse(decrypt(file, kPassword));
    game::ApplyConfigDocument(document, game::XMLType::Global, links, environment);
    benchmark::DoNotOptimize(game::AdIDs::Iconlist.data());
  }
  game::AdIDs::ResetToDefaults();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plain.size()));
  state.counters["plain_bytes"] = static_cast<double>(plain.size());
}

void BM_DecryptApply_Ours(benchmark::State& state) { DecryptAndApply(state, game::StringCipher::Decrypt); }
void BM_DecryptApply_Mcrypt(benchmark::State& state) { DecryptAndApply(state, McryptDecrypt); }

// The cipher step alone (key schedule included), over `range` bytes.
template <class Cipher>
void CbcDecrypt(benchmark::State& state, Cipher cipher) {
  const std::vector<uint8_t> key(32, 0x5a);
  const std::vector<uint8_t> iv(32, 0xa5);
  const std::vector<uint8_t> plain(static_cast<size_t>(state.range(0)), 'x');
  const std::vector<uint8_t> encrypted = engine::Rijndael256CbcEncrypt(key, iv, plain);
  std::vector<uint8_t> work(encrypted.size());
  for (auto _ : state) {
    work = encrypted;
    cipher(key, iv, work);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(encrypted.size()));
}

void BM_CbcDecrypt_Ours(benchmark::State& state) {
  CbcDecrypt(state, [](const auto& key, const auto& iv, std::vector<uint8_t>& data) {
    engine::Rijndael256CbcDecryptInPlace(key, iv, data);
  });
}

void BM_CbcDecrypt_Mcrypt(benchmark::State& state) {
  CbcDecrypt(state, [](const auto& key, const auto& iv, std::vector<uint8_t>& data) {
    test_support::McryptRijndael256Cbc(key, iv).Decrypt(data);
  });
}

void BM_CbcEncrypt_Ours(benchmark::State& state) {
  const std::vector<uint8_t> key(32, 0x5a);
  const std::vector<uint8_t> iv(32, 0xa5);
  const std::vector<uint8_t> plain(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(engine::Rijndael256CbcEncrypt(key, iv, plain));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_CbcEncrypt_Mcrypt(benchmark::State& state) {
  const std::vector<uint8_t> key(32, 0x5a);
  const std::vector<uint8_t> iv(32, 0xa5);
  const std::vector<uint8_t> padded =
      test_support::Pkcs7Pad(std::vector<uint8_t>(static_cast<size_t>(state.range(0)), 'x'));
  for (auto _ : state) benchmark::DoNotOptimize(test_support::McryptCbcEncrypt(key, iv, padded));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

constexpr int64_t k4K = 4 << 10;
constexpr int64_t k1M = 1 << 20;

}  // namespace

BENCHMARK(BM_DecryptApply_Ours)->Arg(k4K)->Arg(k1M)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecryptApply_Mcrypt)->Arg(k4K)->Arg(k1M)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CbcDecrypt_Ours)->Arg(k4K)->Arg(k1M)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CbcDecrypt_Mcrypt)->Arg(k4K)->Arg(k1M)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CbcEncrypt_Ours)->Arg(k4K)->Arg(k1M)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CbcEncrypt_Mcrypt)->Arg(k4K)->Arg(k1M)->Unit(benchmark::kMicrosecond);
