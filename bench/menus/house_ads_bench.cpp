// The house-ad cache with the shipped pictures: reading and decoding a
// stored icon (every rotation step shows one) and a stored full-screen
// picture (each house ad), and the stored-file check a launch makes for
// every entry of both lists.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "menus/house_ads/house_ad_cache.h"

namespace {

const std::filesystem::path kShipped = GAME_SOURCE_DIR "/assets/StreamingAssets/houseads";

void Decode(benchmark::State& state, const std::filesystem::path& file) {
  std::string error;
  for (auto _ : state) {
    engine::TextureRef picture = game::houseads::ReadStoredImage(file, {}, 8 * 1024 * 1024, &error);
    if (!picture) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(picture);
  }
}

void BM_ShowStoredIcon(benchmark::State& state) { Decode(state, kShipped / "icon/com.studio.racer.png"); }
BENCHMARK(BM_ShowStoredIcon)->Unit(benchmark::kMicrosecond);

void BM_ShowStoredFullScreenPicture(benchmark::State& state) { Decode(state, kShipped / "full/com.studio.racer.jpg"); }
BENCHMARK(BM_ShowStoredFullScreenPicture)->Unit(benchmark::kMicrosecond);

void BM_LaunchWithEverythingStored(benchmark::State& state) {
  std::vector<std::filesystem::path> files;
  for (const char* kind : {"icon", "full"})
    for (const auto& entry : std::filesystem::directory_iterator(kShipped / kind)) files.push_back(entry.path());
  for (auto _ : state)
    for (const auto& file : files) benchmark::DoNotOptimize(game::houseads::IsStored(file));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(files.size()));
}
BENCHMARK(BM_LaunchWithEverythingStored)->Unit(benchmark::kMicrosecond);

}  // namespace
