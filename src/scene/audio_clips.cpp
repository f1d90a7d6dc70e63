#include "scene/audio_clips.h"

#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "platform/audio/clip_cache.h"
#include "platform/runtime/dev_log.h"
#include "sounds/clip_library.h"
#include "sounds/music_tracks.h"

namespace crossing::scene {

namespace {

static_assert(std::tuple_size_v<decltype(GameClips::music)> == sounds::kMusicTracks);

// Every clip but the music.
std::vector<platform::ClipRef*> Effects(GameClips& clips) {
    return {&clips.horn, &clips.impact, &clips.voice,   &clips.explosion,
            &clips.save, &clips.pass,   &clips.levelUp, &clips.ambience};
}

GameClips Describe(const platform::ClipCache* cache) {
    GameClips clips;
    clips.horn = sounds::SynthesiseHorn();
    clips.impact = sounds::SynthesiseImpact();
    clips.voice = sounds::SynthesiseVoice();
    clips.explosion = sounds::SynthesiseExplosion();
    clips.save = sounds::SynthesiseSaveChime();
    clips.pass = sounds::SynthesisePassChime();
    clips.levelUp = sounds::SynthesiseLevelUpChime();
    clips.ambience = sounds::SynthesiseStreetAmbience();
    for (std::size_t i = 0; i < clips.music.size(); ++i) clips.music[i] = sounds::SynthesiseMusic(static_cast<int>(i));
    if (cache == nullptr) return clips;
    for (platform::ClipRef* clip : Effects(clips)) *clip = cache->Cached(*clip, sounds::kClipSeed);
    for (platform::ClipRef& track : clips.music) track = cache->Cached(track, sounds::kClipSeed);
    return clips;
}

// The cache's problems go to standard error like every developer-log line; no scene's log
// lives as long as the clips.
platform::DevLog& CacheLog() {
    // Never destroyed, as the cache: a clip thread still at work at exit may write to it.
    static platform::DevLog* const log = new platform::DevLog;
    return *log;
}

// How long the end of the program waits for the clips being made; a thread still at work after
// that (its file blocking on a slow disk) is left to end with the process.
constexpr std::chrono::seconds kLongestExitWait{2};

// The threads making clips. The end of the program waits for them a short while: a clip is
// never destroyed while it is being made, as each thread holds its own.
struct ClipMaking {
    std::vector<std::future<void>> threads;
    ~ClipMaking() {
        const auto until = std::chrono::steady_clock::now() + kLongestExitWait;
        bool done = true;
        for (const std::future<void>& thread : threads)
            done = thread.wait_until(until) == std::future_status::ready && done;
        // A future's destructor would wait for its thread.
        if (!done) abandoned = new std::vector<std::future<void>>(std::move(threads));
    }
    static inline std::vector<std::future<void>>* abandoned = nullptr;
};

// The program's clips, described on the first call; a cache given then keeps their samples.
const GameClips& ProgramClips(std::unique_ptr<const platform::ClipCache> cache) {
    static const platform::ClipCache* const kept = cache.release();
    static const GameClips clips = Describe(kept);
    return clips;
}

}  // namespace

GameClips MakeGameClips() { return ProgramClips(nullptr); }

void PrepareGameClips(const std::optional<std::filesystem::path>& cacheFolder) {
#if defined(__EMSCRIPTEN__)
    // A page without threads makes each clip when it is first played.
    (void)cacheFolder;
#else
    std::unique_ptr<const platform::ClipCache> cache;
    if (cacheFolder)
        cache = std::make_unique<platform::ClipCache>(*cacheFolder, sounds::kSynthesiserVersion, CacheLog());
    GameClips clips = ProgramClips(std::move(cache));
    // The music is most of the work: its tracks share two threads and the effects a third.
    static ClipMaking clipMaking;
    std::vector<std::future<void>>& making = clipMaking.threads;
    if (!making.empty()) return;
    std::vector<std::vector<platform::ClipRef>> groups{
        {clips.music[0], clips.music[1]}, {clips.music[2], clips.music[3]}, {}};
    for (platform::ClipRef* clip : Effects(clips)) groups.back().push_back(*clip);
    for (std::vector<platform::ClipRef>& group : groups)
        making.push_back(std::async(std::launch::async, [group = std::move(group)] {
            for (const platform::ClipRef& clip : group) clip->Samples();
        }));
#endif
}

}  // namespace crossing::scene
