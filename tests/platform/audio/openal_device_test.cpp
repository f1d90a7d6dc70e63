/*
 * Plays sources through a real OpenAL device whose output goes to a WAV file, then measures the
 * samples in that file. A test builds a Heard, starts its source, runs frames that advance the
 * scene and mirror it to the device, and closes the device before reading the wave. Loudness,
 * silence, left-right balance and sample-to-sample steps are judged from the recording. The last
 * test instead asks for an output that does not exist and checks the log and the play time.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/openal_device.h"
#include "platform/audio/synth.h"
#include "platform/runtime/camera.h"
#include "platform/runtime/scene.h"
#include "support/test_scene.h"
#include "support/wave_file.h"

namespace crossing::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadWave;
using testing::Rms;
using testing::Stereo;

// OpenAL Soft reads its configuration once per process, so every test here shares one
// that sends the mix to a WAV file instead of a sound card.
class AudioDeviceTest : public ::testing::Test {
protected:
    // This must run before the first device is opened, since a later change of ALSOFT_CONF would
    // not be read. The process id in the folder name keeps test processes running at the same time
    // out of each other's files. The temporary stream closes at the end of its statement, so the
    // configuration is on disk before the variable points to it.
    static void SetUpTestSuite() {
        folder_ = fs::temp_directory_path() / ("crossing_audio_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "alsoft.conf") << "drivers=wave\nchannels=stereo\nsample-type=int16\nhrtf=false\n"
                                               << "[wave]\nfile=" << Wave().string() << "\n";
        ::setenv("ALSOFT_CONF", (folder_ / "alsoft.conf").c_str(), 1);
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }
    static fs::path Wave() { return folder_ / "mix.wav"; }

    inline static fs::path folder_;
};

#ifdef CROSSING_HAVE_OPENAL
constexpr bool kHaveOpenAl = true;
#else
// A constant instead of an #ifdef round the tests keeps them compiled in both builds, and one
// without OpenAL reports them as skipped.
constexpr bool kHaveOpenAl = false;
#endif
constexpr const char* kNoOpenAl =
    "this build has no OpenAL (pkg-config found no openal), so there is no output to hear";

// The phase handed to Sine climbs by 441 over the one-second clip, a whole number, so the loop
// joins without a jump.
ClipRef Tone() {
    synth::Signal tone(synth::Samples(1.0f));
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * synth::Sine(441.0f * static_cast<float>(i) / synth::kRate);
    return synth::ToClip("tone", tone);
}

// A scene with a camera and one looping tone, heard through the wave writer.
struct Heard {
    testing::TestScene t;
    Object& camera = t.scene.CreateObject("MainCamera");
    Object& speaker = t.scene.CreateObject("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>(Tone(), true);
    // Declared after the scene, so it is destroyed first if a failed assertion leaves the test
    // before Close.
    std::unique_ptr<AudioDevice> device;

    explicit Heard(const fs::path& wave) {
        camera.AddComponent<Camera>();
        // The tests share one path, so an old recording is removed first; otherwise a device that
        // wrote nothing could pass on the previous test's sound.
        fs::remove(wave);
        device = OpenAudioDevice(t.scene.log);
    }
    // Frames of real time, each mirrored to the device as the app does.
    void Run(float seconds) {
        // The device mixes in real time, so the loop has to sleep as well as step the scene.
        // Run(0.5f) makes 32 frames of 16 ms; sleeping may overrun, which makes the recording
        // longer than the scene time.
        const auto frame = std::chrono::milliseconds(16);
        for (float run = 0.0f; run < seconds; run += 0.016f) {
            t.Frames(1, 0.016f);
            device->Mirror(t.scene);
            std::this_thread::sleep_for(frame);
        }
    }
    // Resetting the device ends the writing, so ReadWave gets a finished file. The device is null
    // afterwards, and Run must not be called again.
    Stereo Close(const fs::path& wave) {
        device.reset();
        return ReadWave(wave);
    }
};

TEST_F(AudioDeviceTest, APlayingSourceIsMixedIntoTheOutput) {
    if (!kHaveOpenAl) GTEST_SKIP() << kNoOpenAl;
    Heard heard(Wave());
    ASSERT_TRUE(heard.device->Audible()) << ::testing::PrintToString(heard.t.scene.log.Lines());
    heard.source.Play();
    heard.Run(0.5f);
    const Stereo wave = heard.Close(Wave());
    ASSERT_GT(wave.rate, 0);
    ASSERT_GT(wave.left.size(), static_cast<std::size_t>(wave.rate / 4));
    EXPECT_GT(Rms(wave.left, 0, wave.left.size()) + Rms(wave.right, 0, wave.right.size()), 0.05f);
}

TEST_F(AudioDeviceTest, StoppedMutedOrRemovedSourcesFallSilent) {
    if (!kHaveOpenAl) GTEST_SKIP() << kNoOpenAl;
    struct Ending {
        const char* how;
        void (*end)(Heard&);
    };
    const Ending endings[] = {
        {"stopped", [](Heard& h) { h.source.Stop(); }},
        {"muted", [](Heard& h) { h.source.mute = true; }},
        {"volume 0", [](Heard& h) { h.source.volume = 0.0f; }},
        {"removed", [](Heard& h) { h.t.scene.Destroy(h.speaker); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.how);
        Heard heard(Wave());
        ASSERT_TRUE(heard.device->Audible());
        heard.source.Play();
        heard.Run(0.4f);
        ending.end(heard);
        heard.Run(0.5f);
        const Stereo wave = heard.Close(Wave());
        // A tail is 0.2 s. Of a 0.9 s recording, the first 0.5 s must hold sound and the last 0.2
        // s silence; the 0.2 s between is left unchecked, as room for mixing delay and a fade. The
        // length check below also keeps the unsigned subtractions from wrapping.
        const std::size_t tail = static_cast<std::size_t>(wave.rate / 5);
        ASSERT_GT(wave.left.size(), 3 * tail);
        EXPECT_GT(Rms(wave.left, 0, wave.left.size() - 2 * tail), 0.02f);
        EXPECT_LT(Rms(wave.left, wave.left.size() - tail, wave.left.size()), 1e-4f);
        EXPECT_LT(Rms(wave.right, wave.right.size() - tail, wave.right.size()), 1e-4f);
    }
}

// Loops that begin at their crest: cut in or out without a fade, either one jumps by half
// of full scale in one sample.
ClipRef Crest(const char* name, float hz) {
    // With a whole number of hertz, one second holds whole cycles, so the loop's own seam adds no
    // step.
    synth::Signal wave(synth::Samples(1.0f));
    for (std::size_t i = 0; i < wave.size(); ++i)
        wave[i] = 0.5f * std::cos(synth::kTwoPi * hz * static_cast<float>(i) / synth::kRate);
    return synth::ToClip(name, wave);
}

// Compares neighbours within one channel, never left against right, so a difference between the
// sides does not count as a click.
float LargestStep(const Stereo& wave) {
    float step = 0.0f;
    for (const auto* side : {&wave.left, &wave.right})
        for (std::size_t i = 1; i < side->size(); ++i) step = std::max(step, std::fabs((*side)[i] - (*side)[i - 1]));
    return step;
}

TEST_F(AudioDeviceTest, ALoopStartsChangesClipAndStopsWithoutAStep) {
    if (!kHaveOpenAl) GTEST_SKIP() << kNoOpenAl;
    Heard heard(Wave());
    ASSERT_TRUE(heard.device->Audible());
    // Their own steps at the output rate stay under 0.011.
    heard.source.clip = Crest("low", 110.0f);
    heard.source.Play();
    heard.Run(0.3f);
    heard.source.clip = Crest("higher", 150.0f);
    // Play is called again with no Stop between, while the first loop is still sounding, so the
    // change of clip is itself a cut that has to be smoothed.
    heard.source.Play();
    heard.Run(0.3f);
    heard.source.Stop();
    heard.Run(0.3f);
    const Stereo wave = heard.Close(Wave());
    ASSERT_GT(wave.left.size(), static_cast<std::size_t>(wave.rate / 2));
    EXPECT_GT(Rms(wave.left, 0, wave.left.size()), 0.05f);
    // The steepest slope of the 150 Hz loop is 0.5 * 2 * pi * 150, about 471 per second, or 0.0107
    // a sample at 44100 Hz. The bound leaves room above that yet lies far below the 0.5 of a hard
    // cut. The loudness check before it stops a silent file from passing.
    EXPECT_LT(LargestStep(wave), 0.02f);
}

TEST_F(AudioDeviceTest, APositionalSourceIsHeardOnTheSideItIsOnFromTheCamera) {
    if (!kHaveOpenAl) GTEST_SKIP() << kNoOpenAl;
    struct Case {
        float cameraYaw;
        bool louderOnTheRight;
    };
    // The source is at +x of the camera: on its right when it looks along +z, on its left
    // when it has turned round.
    for (const Case c : {Case{0.0f, true}, Case{180.0f, false}}) {
        SCOPED_TRACE(c.cameraYaw);
        Heard heard(Wave());
        ASSERT_TRUE(heard.device->Audible());
        heard.camera.transform.localPosition = {10.0f, 2.0f, -20.0f};
        heard.camera.transform.localRotation = FromEulerDegrees({0.0f, c.cameraYaw, 0.0f});
        // Only x differs from the camera, by 6, so the sound comes from straight sideways and
        // turning by 180 degrees swaps the sides exactly.
        heard.speaker.transform.localPosition = {16.0f, 2.0f, -20.0f};
        heard.source.spatial = true;
        heard.source.Play();
        heard.Run(0.4f);
        const Stereo wave = heard.Close(Wave());
        const float left = Rms(wave.left, 0, wave.left.size());
        const float right = Rms(wave.right, 0, wave.right.size());
        ASSERT_GT(left + right, 0.02f);
        if (c.louderOnTheRight)
            EXPECT_GT(right, 1.5f * left);
        else
            EXPECT_GT(left, 1.5f * right);
    }
}

TEST_F(AudioDeviceTest, AMissingDeviceSaysSoOnceAndTheBookkeepingGoesOn) {
    testing::TestScene t;
    Object& speaker = t.scene.CreateObject("Speaker");
    auto& source = speaker.AddComponent<AudioSource>(AudioClip::Silent("long", 10.0f));
    // No skip is needed here: the silent device is expected with or without OpenAL.
    const std::unique_ptr<AudioDevice> device = OpenAudioDevice(t.scene.log, "No Such Output");
    EXPECT_FALSE(device->Audible());
    int said = 0;
    for (const std::string& line : t.scene.log.Lines())
        if (line.rfind("No sound device: ", 0) == 0) {
            ++said;
            EXPECT_NE(line.find("the game runs silent"), std::string::npos) << line;
        }
    EXPECT_EQ(said, 1);
    source.Play();
    // Thirty frames bring the play time to about 0.5 s without any sleep, so it follows scene time
    // and not the sound output. The 10 s clip is long enough not to end meanwhile.
    t.Frames(30);
    device->Mirror(t.scene);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.PlayTime(), 0.5f, 0.02f);
}

}  // namespace
}  // namespace crossing::platform
