/*
 * Times how long the game's sound clips take to synthesise, all together and then each music track
 * and the street ambience apart, by asking for every clip's samples inside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "sounds/clip_library.h"
#include "sounds/music_tracks.h"

namespace {

using crossing::platform::ClipRef;
using namespace crossing::sounds;

// Clips are made when first asked for their samples.
void Made(const ClipRef& clip) { benchmark::DoNotOptimize(clip->Samples().data()); }

// Everything a window run makes while its window opens.
void BM_AllClips(benchmark::State& state) {
    for (auto _ : state) {
        Made(SynthesiseHorn());
        Made(SynthesiseImpact());
        Made(SynthesiseVoice());
        Made(SynthesiseExplosion());
        Made(SynthesiseSaveChime());
        Made(SynthesisePassChime());
        Made(SynthesiseLevelUpChime());
        Made(SynthesiseStreetAmbience());
        for (int track = 0; track < kMusicTracks; ++track) Made(SynthesiseMusic(track));
    }
}
BENCHMARK(BM_AllClips)->Unit(benchmark::kMillisecond);

void BM_MusicTrack(benchmark::State& state) {
    const int track = static_cast<int>(state.range(0));
    for (auto _ : state) Made(SynthesiseMusic(track));
}
// DenseRange includes both ends, so the last argument is kMusicTracks - 1, the same index the loop
// in BM_AllClips ends on.
BENCHMARK(BM_MusicTrack)->DenseRange(0, kMusicTracks - 1)->Unit(benchmark::kMillisecond);

void BM_StreetAmbience(benchmark::State& state) {
    for (auto _ : state) Made(SynthesiseStreetAmbience());
}
BENCHMARK(BM_StreetAmbience)->Unit(benchmark::kMillisecond);

}  // namespace
// Expands to main, so it stays outside the unnamed namespace, where main would not be the
// program's entry point.
BENCHMARK_MAIN();
