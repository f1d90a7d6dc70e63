#if defined(CROSSING_HAVE_WINDOW) && defined(CROSSING_HAVE_OPENAL)

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/game_state.h"
#include "core/scene_names.h"
#include "platform/app/script_console.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/openal_device.h"
#include "signals/signal_control.h"
#include "support/game_scene.h"
#include "support/test_scene.h"
#include "support/wave_file.h"

namespace crossing {
namespace {

namespace fs = std::filesystem;
using testing::Stereo;

float Decibels(float level) { return 20.0f * std::log10(std::max(level, 1e-9f)); }

// The game as the window plays it, heard through OpenAL Soft's wave writer in real time:
// each frame is mirrored to the device as the window does, and paced to the clock.
class GameMix : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = fs::temp_directory_path() / ("crossing_mix_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "alsoft.conf") << "drivers=wave\nchannels=stereo\nsample-type=int16\nhrtf=false\n"
                                               << "[wave]\nfile=" << (folder_ / "mix.wav").string() << "\n";
        ::setenv("ALSOFT_CONF", (folder_ / "alsoft.conf").c_str(), 1);
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    void SetUp() override {
        testing::LoadGameScene(t, names::kSplashScene);
        device = platform::OpenAudioDevice(t.scene.log);
        opened = std::chrono::steady_clock::now();
    }

    void Line(const std::string& line) { ASSERT_TRUE(console.RunLine(line, ++lines)) << line << "\n" << out.str(); }
    void Play(float seconds) {
        constexpr float kFrame = 1.0f / 60.0f;
        auto next = std::chrono::steady_clock::now();
        for (float run = 0.0f; run < seconds; run += kFrame) {
            t.Frames(1, kFrame);
            device->Mirror(t.scene);
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    // Seconds into the recording now.
    float Now() const { return std::chrono::duration<float>(std::chrono::steady_clock::now() - opened).count(); }
    // The game driver's second source is its music.
    platform::AudioSource& Music() {
        return *t.scene.Find(names::kGameController)->GetComponents<platform::AudioSource>().at(1);
    }
    Stereo Close() {
        device.reset();
        return testing::ReadWave(folder_ / "mix.wav");
    }

    inline static fs::path folder_;
    testing::TestScene t;
    std::ostringstream out;
    platform::ScriptConsole console{t.scene, t.loop, out};
    int lines = 0;
    std::unique_ptr<platform::AudioDevice> device;
    std::chrono::steady_clock::time_point opened;
};

struct Span {
    std::size_t from = 0;
    std::size_t to = 0;
};

Span Around(const Stereo& wave, float seconds, float before, float after) {
    const auto at = [&](float s) {
        return std::min(wave.left.size(), static_cast<std::size_t>(std::max(0.0f, s) * static_cast<float>(wave.rate)));
    };
    return {at(seconds - before), at(seconds + after)};
}

float Peak(const Stereo& wave, Span span) {
    float peak = 0.0f;
    for (std::size_t i = span.from; i < span.to; ++i)
        peak = std::max({peak, std::fabs(wave.left[i]), std::fabs(wave.right[i])});
    return peak;
}

float Level(const Stereo& wave, Span span) {
    const float left = testing::Rms(wave.left, span.from, span.to),
                right = testing::Rms(wave.right, span.from, span.to);
    return std::sqrt(0.5f * (left * left + right * right));
}

// The loudest 50 ms in the span, as a level meter shows it: a blast and the music are
// set side by side on the same measure.
float LoudestMoment(const Stereo& wave, Span span) {
    const std::size_t window = static_cast<std::size_t>(wave.rate / 20);
    float loudest = 0.0f;
    for (std::size_t at = span.from; at + window <= span.to; at += window / 4)
        loudest = std::max(loudest, Level(wave, {at, at + window}));
    return loudest;
}

float LargestStep(const Stereo& wave, Span span) {
    float step = 0.0f;
    for (std::size_t i = std::max<std::size_t>(span.from, 1); i < span.to; ++i)
        step =
            std::max({step, std::fabs(wave.left[i] - wave.left[i - 1]), std::fabs(wave.right[i] - wave.right[i - 1])});
    return step;
}

// The music on the title, changed, stopped and started again with the game; then an
// Evil level played as a player would: traffic let through on the held switch, and a car
// blown up by the crossing.
TEST_F(GameMix, AnEvilLevelSitsNearMinus18DbfsWithBlastsAboveTheMusicAndNoClickInIt) {
    ASSERT_TRUE(device->Audible()) << ::testing::PrintToString(t.scene.log.Lines());
    Play(0.5f);
    Line("key Space");
    Play(2.5f);
    const float changedAt = Now();
    Line("send PanelConfig NextBGM");
    Play(1.5f);
    const float stoppedAt = Now();
    Music().Stop();
    Play(1.0f);
    const float startedAt = Now();
    Line("click EvilButton");
    Play(3.0f);
    Line("hold VehicleSwitch");
    Play(7.0f);
    Line("release VehicleSwitch");
    Play(2.0f);
    const float blastAt = Now();
    Line("spawn ExplosionEffect 4 0.5 -2 0");
    Line("spawn ExplosionSphere 4 0.5 -2 0");
    Play(3.0f);
    const Stereo wave = Close();
    ASSERT_GT(wave.rate, 0);
    ASSERT_GT(wave.left.size(), static_cast<std::size_t>(wave.rate) * 18);

    const float whole = Decibels(Level(wave, {0, wave.left.size()}));
    // The title's track, with the street under it, beside the blast.
    const Span music = Around(wave, changedAt, -0.3f, stoppedAt - changedAt), bang = Around(wave, blastAt, 0.0f, 1.5f);
    const float musicLevel = Decibels(LoudestMoment(wave, music)), blastLevel = Decibels(LoudestMoment(wave, bang));

    // A start, stop or change of track adds no step beyond what the sound around it has of
    // its own: the music's steady slope before a stop, after the fade of a start or change.
    struct Event {
        float at;
        Span own;
    };
    const Event events[] = {{changedAt, Around(wave, changedAt, -0.2f, 0.7f)},
                            {stoppedAt, Around(wave, stoppedAt, 0.6f, -0.1f)},
                            {startedAt, Around(wave, startedAt, -0.2f, 0.7f)}};
    float step = 0.0f, slope = 0.0f, over = 0.0f;
    for (const Event& e : events) {
        const float here = LargestStep(wave, Around(wave, e.at, 0.05f, 0.15f));
        const float own = LargestStep(wave, e.own);
        step = std::max(step, here);
        slope = std::max(slope, own);
        // A click is a cut at the track's level, a step near its peak (about 0.45); the
        // real-time frames move the fade by a few samples, so a step up to half again the
        // music's own, or 0.06, is still the music.
        over = std::max(over, here - std::max(1.5f * own, 0.06f));
    }
    std::printf(
        "mix: whole %.1f dBFS RMS; loudest 50 ms: music %.1f, blast %.1f dBFS (%.1f dB over); sample peaks: "
        "music %.1f, blast %.1f dBFS; largest step where the music changes %.4f, its own slope %.4f\n",
        whole, musicLevel, blastLevel, blastLevel - musicLevel, Decibels(Peak(wave, music)), Decibels(Peak(wave, bang)),
        step, slope);
    EXPECT_NEAR(whole, -18.0f, 3.0f);
    // The master limiter holds a blast under its ceiling while the whole mix is lifted to
    // the level a whole level of play needs, so a blast stands some 6 to 7 dB over the
    // music; how much depends on where the real-time frames fall, so the floor is what the
    // ear still hears as a blast over the track, not the figure of one run.
    EXPECT_GE(blastLevel - musicLevel, 4.5f);
    EXPECT_LE(over, 0.0f) << "a step of " << step << " where the music's own slope is " << slope;
}

// The loudest the game gets: four blasts by the crossing at once, among walkers, over the
// music and the street, heard from the default view. The master limiter keeps every
// sample below full scale, and gives the level back once they are over.
TEST_F(GameMix, FourBlastsAtOnceAmongWalkersNeverReachFullScale) {
    ASSERT_TRUE(device->Audible()) << ::testing::PrintToString(t.scene.log.Lines());
    Play(0.5f);
    Line("key Space");
    Play(1.5f);
    Line("click EvilButton");
    Line("spawn Man 1 0 1 0");
    Line("spawn Girl -1 0 -1 0");
    Play(2.0f);
    const float before = Now();
    Play(1.0f);
    const float blastAt = Now();
    for (const char* at : {" 2 0.5 -2 0", " -2 0.5 2 0", " 0 0.5 0 0", " 3 0.5 1 0"}) {
        Line(std::string("spawn ExplosionEffect") + at);
        Line(std::string("spawn ExplosionSphere") + at);
    }
    Play(4.0f);
    const float afterAt = Now();
    Play(1.0f);
    const Stereo wave = Close();
    ASSERT_GT(wave.left.size(), static_cast<std::size_t>(wave.rate) * 8);

    const Span bang = Around(wave, blastAt, 0.0f, 2.0f);
    const float peak = Peak(wave, {0, wave.left.size()});
    const float bed = Decibels(Level(wave, Around(wave, before, 0.0f, 1.0f)));
    const float later = Decibels(Level(wave, Around(wave, afterAt, 0.0f, 1.0f)));
    std::printf("blasts: sample peak %.2f dBFS, loudest 50 ms %.1f dBFS; the bed %.1f dBFS before, %.1f after\n",
                Decibels(peak), Decibels(LoudestMoment(wave, bang)), bed, later);
    EXPECT_LT(peak, 32767.0f / 32768.0f) << "a sample at full scale";
    // The limiter's ceiling is -0.5 dBFS, give or take the mixer's smoothing of a gain change.
    EXPECT_LT(Decibels(peak), -0.2f);
    EXPECT_GT(Decibels(LoudestMoment(wave, bang)), bed + 6.0f) << "the blasts still stand out";
    EXPECT_NEAR(later, bed, 4.0f) << "the limiter lets go";
}

// An Evil level played as the coaching teaches, for 60 of its 120 seconds (the mix is
// heard in real time, and a slow machine must finish well inside a test's two minutes): the walkers held at the kerb
// through their green, and at the blink let go with the cars sent at them.
TEST_F(GameMix, AnEvilLevelPlayedAsTaughtSitsNearMinus18DbfsAndNeverReachesFullScale) {
    ASSERT_TRUE(device->Audible()) << ::testing::PrintToString(t.scene.log.Lines());
    Play(0.5f);
    Line("key Space");
    Play(1.5f);
    Line("click EvilButton");
    const auto& control = *t.scene.Find(names::kCrossroad)->GetComponent<SignalControl>();
    const auto& game = t.scene.Shared<SharedGameState>();
    bool walkHeld = false, trafficHeld = false;
    const auto hold = [&](bool& held, bool want, const char* name) {
        if (held == want) return;
        held = want;
        Line(std::string(want ? "hold " : "release ") + name);
    };
    for (int second = 0; second < 60 && (game.state == GameState::PLAYING || game.state == GameState::TIMEOUT);) {
        const bool blink = control.state == SignalControl::kPedestrianHurryStep;
        hold(walkHeld, control.state == 0, "PedestrianSwitch");
        hold(trafficHeld, blink, "VehicleSwitch");
        Play(0.25f);
        second = static_cast<int>(Now());
    }
    const Stereo wave = Close();
    ASSERT_GT(wave.left.size(), static_cast<std::size_t>(wave.rate) * 50);
    const Span whole{static_cast<std::size_t>(wave.rate) * 2, wave.left.size()};
    const float level = Decibels(Level(wave, whole)), peak = Peak(wave, whole);
    std::printf("an Evil level: %.1f s, %.1f dBFS RMS, sample peak %.2f dBFS, %d kills\n",
                static_cast<float>(wave.left.size()) / static_cast<float>(wave.rate), level, Decibels(peak), game.KC);
    EXPECT_NEAR(level, -18.0f, 3.0f);
    EXPECT_LT(peak, 32767.0f / 32768.0f) << "a sample at full scale";
}

}  // namespace
}  // namespace crossing

#endif
