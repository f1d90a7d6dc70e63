/*
 * Checks that a Recording survives encoding and decoding unchanged, that long games stay small,
 * and that damaged bytes are refused with a one-line reason. Sample gives a small recording that
 * uses every kind of content, and WindowGame a long, lifelike one. An encoded file ends in a
 * checksum, so plain damage is caught there; Sealed puts a correct checksum on altered bytes so
 * that they reach the parser behind it. The last test goes through real files.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/replay/recording_file.h"
#include "platform/replay/step_grid.h"
#include "support/temp_folder.h"

namespace crossing::platform {
namespace {

// The parts agree with one another, as decoding requires. There are six frames, so frame 5 is the
// last an action may name. A change holds a frame, an index into tallyNames and a value: {5, 0,
// -12} puts KP at -12 in the last frame, which is also its final value.
Recording Sample() {
    Recording r;
    r.build = "9.9.9";
    r.seed = 7;
    r.day = 20820;
    r.firstScene = "Stage01";
    r.store = {{"good", 4}, {"volume", 0.25f}};
    r.game = {{"mode", 1}, {"level", 4}, {"daily", 0}};
    r.gameStart = 2;
    r.frameTimes = {1.0f / 60, 1.0f / 60, 1.0f / 60, 0.0171f, 0.0162f, 0.0162f};
    r.actions = {{2, RecordedAction::Kind::Press, "EvilButton", 0.0f},
                 {2, RecordedAction::Kind::Release, "EvilButton", 0.0f},
                 {4, RecordedAction::Kind::Slide, "BGMSlider", 0.3f},
                 {5, RecordedAction::Kind::Toggle, "SoundToggle", 1.0f}};
    r.tallyNames = {"KP", "SP"};
    r.changes = {{2, 0, 0}, {2, 1, 0}, {5, 0, -12}};
    r.finals = {{"KP", -12}, {"SP", 0}, {"score", -12}};
    return r;
}

// Writes the checksum a file of these bytes would carry, as an editor who knows the format would.
std::string Sealed(std::string bytes) {
    // This is 64-bit FNV-1a, relying on unsigned wrap-around, with the result appended low byte
    // first. Reading the bytes as unsigned matters: a signed char of 0x80 or more would be
    // sign-extended and change the upper bits of the hash.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(hash >> (8 * i)));
    return bytes;
}

// A recording with nothing in it, byte by byte, so a test can put a lie at a known place.
std::string EmptyBody(const std::string& tail) {
    // magic, version 2, empty build, seed 0, day 0, empty scene, no store, no game, start 0
    return std::string("RPLY\x02\x00\x00\x00\x00\x00\x00\x00", 12) + tail;
}

TEST(RecordingFile, WhatIsWrittenReadsBackTheSame) {
    const Recording sample = Sample();
    Recording read;
    std::string problem;
    ASSERT_TRUE(RecordingFile::Decode(RecordingFile::Encode(sample), read, problem)) << problem;
    EXPECT_EQ(read.build, sample.build);
    EXPECT_EQ(read.seed, sample.seed);
    EXPECT_EQ(read.day, sample.day);
    EXPECT_EQ(read.firstScene, sample.firstScene);
    EXPECT_EQ(read.store, sample.store);
    EXPECT_EQ(read.game, sample.game);
    EXPECT_EQ(read.gameStart, sample.gameStart);
    EXPECT_EQ(read.frameTimes, sample.frameTimes);
    EXPECT_EQ(read.actions, sample.actions);
    EXPECT_EQ(read.tallyNames, sample.tallyNames);
    EXPECT_EQ(read.changes, sample.changes);
    EXPECT_EQ(read.finals, sample.finals);
}

TEST(RecordingFile, AHeadlessGameOfThreeMinutesIsAFewHundredBytes) {
    Recording r = Sample();
    // These are 10800 equal steps, which would take 43200 bytes as plain floats. The limit of 300
    // bytes holds only if repeated steps are stored together.
    r.frameTimes.assign(180 * 60, 1.0f / 60);
    EXPECT_LT(RecordingFile::Encode(r).size(), 300u);
}

// Three minutes of play after a minute on the title, in a window at 60 frames a second that
// now and then stalls, stepped as the window steps it (by its beat, skipping the beats a
// stall missed); a switch held every two seconds, a kill a second, each with its log line.
Recording WindowGame() {
    Recording r = Sample();
    r.frameTimes.clear();
    r.actions.clear();
    r.changes.clear();
    r.tallyNames = {"KC", "SC", "KP", "SP", "DE", "NK", "fakeLevel", "pedeMode", "vehicleMode", "log"};
    // A fixed seed gives the same game on every run, so the size limit is tested against the same
    // data.
    std::mt19937 random(60);
    StepGrid grid;
    constexpr std::uint32_t kTitleFrames = 60 * 60;
    constexpr std::uint32_t kFrames = kTitleFrames + 180 * 60;
    for (std::uint32_t frame = 0; frame < kFrames; ++frame) {
        // About one frame in 200 stalls and takes two to four beats; the others take one.
        const int beats = random() % 200 == 0 ? 2 + static_cast<int>(random() % 3) : 1;
        r.frameTimes.push_back(grid.Step(beats / 60.0));
    }
    r.gameStart = kTitleFrames;
    for (std::uint32_t i = 0; i < r.tallyNames.size(); ++i) r.changes.push_back({kTitleFrames, i, 0});
    std::uint32_t log = 0;
    for (std::uint32_t second = 1; second < 179; ++second) {
        // The press falls in the first half of its second. The last second is 178, so its kill
        // comes at frame 14359 at the latest, inside the 14400 frames.
        const std::uint32_t at = kTitleFrames + second * 60 + random() % 30;
        if (second % 2 == 0) {
            const char* widget = second % 4 == 0 ? "PedestrianSwitch" : "VehicleSwitch";
            // Indexes into tallyNames: 7 is pedeMode and 8 is vehicleMode.
            const std::uint32_t mode = second % 4 == 0 ? 7 : 8;
            r.actions.push_back({at, RecordedAction::Kind::Press, widget, 0.0f});
            r.actions.push_back({at + 40, RecordedAction::Kind::Release, widget, 0.0f});
            r.changes.push_back({at, mode, 1});
            r.changes.push_back({at + 40, mode, 0});
        }
        const std::uint32_t kill = at + 50;
        // Wraps on overflow and jumps about from one kill to the next, so this tally gains nothing
        // from being close to its previous value.
        log = log * 16777619u + second;
        r.changes.push_back({kill, 0, second});
        r.changes.push_back({kill, 2, second * 12});
        r.changes.push_back({kill, 9, log});
    }
    // Changes are not made in frame order: a kill can come 79 frames after its second began, past
    // the next second's press, which can come at 60. Entries of one frame may end up in either
    // order, which does not matter since the result is compared with this same list.
    std::sort(r.changes.begin(), r.changes.end(),
              [](const TallyChange& a, const TallyChange& b) { return a.frame < b.frame; });
    std::sort(r.actions.begin(), r.actions.end(),
              [](const RecordedAction& a, const RecordedAction& b) { return a.frame < b.frame; });
    return r;
}

TEST(RecordingFile, AWindowGameOfThreeMinutesIsAFewKilobytesAndReadsBackExactly) {
    const Recording game = WindowGame();
    const std::string bytes = RecordingFile::Encode(game);
    // The 14400 frame times alone would be 57600 bytes as plain floats.
    EXPECT_LT(bytes.size(), 4096u);
    RecordProperty("bytes", static_cast<int>(bytes.size()));
    Recording read;
    std::string problem;
    ASSERT_TRUE(RecordingFile::Decode(bytes, read, problem)) << problem;
    ASSERT_EQ(read.frameTimes.size(), game.frameTimes.size());
    // Compares the bits, since == on floats would accept a zero that had lost its sign.
    EXPECT_EQ(std::memcmp(read.frameTimes.data(), game.frameTimes.data(), game.frameTimes.size() * sizeof(float)), 0);
    EXPECT_EQ(read.actions, game.actions);
    EXPECT_EQ(read.changes, game.changes);
}

// Steps the grid does not make (an older window's, a hand-made file) are kept exactly too.
TEST(RecordingFile, StepsOfEveryValueReadBackExactly) {
    Recording r = Sample();
    std::mt19937 random(7);
    r.frameTimes.clear();
    // Random values hardly ever repeat, so storing equal steps together cannot help here and each
    // value has to be kept in full.
    for (int i = 0; i < 2000; ++i) r.frameTimes.push_back(std::uniform_real_distribution<float>(0.0f, 0.25f)(random));
    r.frameTimes.push_back(-0.0f);
    r.frameTimes.push_back(std::numeric_limits<float>::denorm_min());
    Recording read;
    std::string problem;
    ASSERT_TRUE(RecordingFile::Decode(RecordingFile::Encode(r), read, problem)) << problem;
    ASSERT_EQ(read.frameTimes.size(), r.frameTimes.size());
    EXPECT_EQ(std::memcmp(read.frameTimes.data(), r.frameTimes.data(), r.frameTimes.size() * sizeof(float)), 0);
}

// One damaged file: `name` becomes part of the test's name, and `says` is a piece of text that the
// refusal must contain.
struct BadFile {
    const char* name;
    std::string bytes;
    const char* says;
};

// GoogleTest finds this by the argument's type and prints the name in place of the raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

class BadRecordingFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadRecordingFile, IsRefusedWithOneLine) {
    Recording read;
    // A marker that differs from the seed 7 of Sample, so a decoder that filled in the recording
    // before refusing the file would be caught.
    read.seed = 99;
    std::string problem;
    EXPECT_FALSE(RecordingFile::Decode(GetParam().bytes, read, problem));
    EXPECT_NE(problem.find(GetParam().says), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    EXPECT_EQ(read.seed, 99u) << "a refused file leaves the recording alone";
}

std::string Encoded() { return RecordingFile::Encode(Sample()); }

// XOR with a mask that is not zero always changes the byte. `at` must lie within the string.
std::string WithByteFlipped(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
    return bytes;
}

// The first cases fail before the body is parsed, on the magic, the length, the checksum or the
// version; the sealed bodies fail in the parser. Byte strings holding zeros are given their
// length, as a plain literal would end at the first zero. Counts hold seven bits a byte, lowest
// first: ff ff ff ff 0f gives 28 one bits and then four more, which is 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Damaged, BadRecordingFile,
    ::testing::Values(
        BadFile{"Empty", "", "it is empty"},
        BadFile{"Garbage", "\x89PNG\r\n\x1a\n not a replay at all", "is not a replay"},
        BadFile{"MagicOnly", "RPLY", "cut short"},
        BadFile{"CutShort", Encoded().substr(0, Encoded().size() / 2), "checksum does not match"},
        BadFile{"OneByteChanged", WithByteFlipped(Encoded(), 20), "checksum does not match"},
        BadFile{"OldVersion", Sealed(std::string("RPLY\x01", 5) + "whatever comes next"),
                "format version 1; this build reads version 2 only"},
        BadFile{"UnknownVersion", Sealed(std::string("RPLY\x03", 5) + "whatever comes next"), "format version 3"},
        // no frames, no frame times, no runs, no names, then the count of actions
        BadFile{"HugeEventCount", Sealed(EmptyBody(std::string("\x00\x00\x00\x00\xff\xff\xff\xff\x0f", 9))),
                "claims 4294967295 actions"},
        BadFile{"HugeFrameCount", Sealed(EmptyBody(std::string("\x80\x80\x80\x80\x80\x01\x00", 7))),
                "more than any game"},
        // one frame of one time, a run of three frames; then a run of the fourth of three times
        BadFile{"RunPastTheFrames", Sealed(EmptyBody(std::string("\x01\x01\x00\x01\x02\x00\x00\x00\x00\x00", 10))),
                "more frames than it claims"},
        BadFile{"RunOfNoFrameTime",
                Sealed(EmptyBody(std::string("\x01\x03\x00\x02\x02\x01\x03\x00\x00\x00\x00\x00", 12))),
                "names no frame time"},
        // no frames; one name "X"; one action five frames on
        BadFile{"ActionAfterTheLastFrame",
                Sealed(EmptyBody(std::string("\x00\x00\x00\x01\x01X\x01\x05\x00\x00\x00\x00", 12))),
                "after the last frame"},
        BadFile{"ActionOfNoName",
                Sealed(EmptyBody(std::string("\x01\x01\x00\x01\x00\x00\x01\x00\x06\x00\x00\x00", 12))),
                "names no widget"},
        BadFile{"ChangeOfNoTally",
                Sealed(EmptyBody(std::string("\x01\x01\x00\x01\x00\x00\x00\x00\x01\x00\x00\x00", 12))), "no tallies"}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage that passes the checksum, as a careful editor's would, reaches the parser itself.
TEST(RecordingFile, ResealedMutationsAreReadOrRefusedNeverTrusted) {
    const std::string good = Encoded();
    // Takes off the eight checksum bytes, since Sealed adds new ones after each mutation.
    const std::string body = good.substr(0, good.size() - 8);
    std::mt19937 random(21);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = body;
        for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) {
            // Starts behind the magic and the version byte, so a round is not spent on a refusal
            // there. Four edits remove at most twelve bytes, so the body stays long enough for the
            // modulus never to be zero.
            const std::size_t at = 5 + random() % (bytes.size() - 5);
            switch (random() % 3) {
                case 0: bytes[at] = static_cast<char>(random()); break;
                case 1: bytes.erase(at, 1 + random() % 3); break;
                default: bytes.insert(at, 1, static_cast<char>(random())); break;
            }
        }
        Recording read;
        std::string problem;
        if (!RecordingFile::Decode(Sealed(bytes), read, problem)) {
            ++refused;
            EXPECT_FALSE(problem.empty());
            continue;
        }
        // A mutation may still be a valid file. What counts then is that each action's frame and
        // each change's tally index is in range, as code that uses them as indexes would need.
        for (const RecordedAction& action : read.actions) ASSERT_LT(action.frame, read.FrameCount());
        for (const TallyChange& change : read.changes) ASSERT_LT(change.tally, read.tallyNames.size());
    }
    // Shows that the mutations do real damage; if nearly all were accepted, the checks on refused
    // files would prove little.
    EXPECT_GT(refused, 1000);
}

TEST(RecordingFile, ReadNamesTheFileAndWriteLeavesNoPartialFile) {
    const std::filesystem::path folder = testing::TempFolder("recording_file");
    std::string problem;
    Recording read;
    EXPECT_FALSE(RecordingFile::Read(folder / "missing.replay", read, problem));
    EXPECT_NE(problem.find("missing.replay"), std::string::npos) << problem;

    ASSERT_TRUE(RecordingFile::Write(folder / "game.replay", Sample(), problem)) << problem;
    EXPECT_TRUE(RecordingFile::Read(folder / "game.replay", read, problem)) << problem;
    // No file with the extra .part ending may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(folder / "game.replay.part"));

    // Write does not create missing folders; it fails and says so.
    EXPECT_FALSE(RecordingFile::Write(folder / "no such folder" / "game.replay", Sample(), problem));
    EXPECT_NE(problem.find("cannot write the replay"), std::string::npos) << problem;
}

}  // namespace
}  // namespace crossing::platform
