// FillShade at the dialogs' client sizes beside a loop doing only the work no
// fill can avoid: the random draws of every pixel, stored.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "controls/PaletteDib.h"
#include "controls/Shade.h"

namespace {

// One (or two, as EdgedRowCurve needs) rand() per pixel, each stored.
void BM_BareRandomLoop(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const int drawsPerPixel = static_cast<int>(state.range(2));
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
  for (auto _ : state) {
    for (int pass = 0; pass < drawsPerPixel; ++pass) {
      for (std::uint8_t& p : pixels)
        p = static_cast<std::uint8_t>(p + RuntimeRandom());
    }
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}

void BM_FillShade(benchmark::State& state) {
  const int style = static_cast<int>(state.range(0));
  const int width = static_cast<int>(state.range(1));
  const int height = static_cast<int>(state.range(2));
  CPaletteDib dib;
  for (auto _ : state) {
    FillShade(dib, style, width, height);
    benchmark::DoNotOptimize(dib.GetBits());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}

// Main dialog client area, then the About dialog's.
BENCHMARK(BM_BareRandomLoop)
    ->ArgNames({"w", "h", "draws"})
    ->Args({515, 346, 1})
    ->Args({515, 346, 2})
    ->Args({350, 216, 1})
    ->Args({350, 216, 2});
BENCHMARK(BM_FillShade)
    ->ArgNames({"style", "w", "h"})
    ->Args({Cushion, 515, 346})
    ->Args({EdgedRowCurve, 515, 346})
    ->Args({Cushion, 350, 216})
    ->Args({EdgedRowCurve, 350, 216});

}  // namespace

BENCHMARK_MAIN();
