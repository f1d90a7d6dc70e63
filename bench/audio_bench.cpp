#include <benchmark/benchmark.h>

#include "platform/audio/clip_library.h"
#include "platform/audio/music_synth.h"

namespace {

using namespace crossing::platform;

// Everything the game synthesises at start-up.
void BM_AllClips(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SynthesiseHorn());
        benchmark::DoNotOptimize(SynthesiseImpact());
        benchmark::DoNotOptimize(SynthesiseVoice());
        benchmark::DoNotOptimize(SynthesiseExplosion());
        benchmark::DoNotOptimize(SynthesiseSaveChime());
        benchmark::DoNotOptimize(SynthesisePassChime());
        benchmark::DoNotOptimize(SynthesiseLevelUpChime());
        benchmark::DoNotOptimize(SynthesiseStreetAmbience());
        for (int track = 0; track < kMusicTracks; ++track) benchmark::DoNotOptimize(SynthesiseMusic(track));
    }
}
BENCHMARK(BM_AllClips)->Unit(benchmark::kMillisecond);

void BM_MusicTrack(benchmark::State& state) {
    const int track = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(SynthesiseMusic(track));
}
BENCHMARK(BM_MusicTrack)->DenseRange(0, kMusicTracks - 1)->Unit(benchmark::kMillisecond);

void BM_StreetAmbience(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SynthesiseStreetAmbience());
}
BENCHMARK(BM_StreetAmbience)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
