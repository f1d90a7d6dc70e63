#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/replay/recording_file.h"
#include "support/temp_folder.h"

namespace crossing::platform {
namespace {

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
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(hash >> (8 * i)));
    return bytes;
}

// A recording with nothing in it, byte by byte, so a test can put a lie at a known place.
std::string EmptyBody(const std::string& tail) {
    // magic, version 1, empty build, seed 0, day 0, empty scene, no store, no game, start 0
    return std::string("RPLY\x01\x00\x00\x00\x00\x00\x00\x00", 12) + tail;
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
    r.frameTimes.assign(180 * 60, 1.0f / 60);
    EXPECT_LT(RecordingFile::Encode(r).size(), 300u);
}

struct BadFile {
    const char* name;
    std::string bytes;
    const char* says;
};

void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

class BadRecordingFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadRecordingFile, IsRefusedWithOneLine) {
    Recording read;
    read.seed = 99;
    std::string problem;
    EXPECT_FALSE(RecordingFile::Decode(GetParam().bytes, read, problem));
    EXPECT_NE(problem.find(GetParam().says), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    EXPECT_EQ(read.seed, 99u) << "a refused file leaves the recording alone";
}

std::string Encoded() { return RecordingFile::Encode(Sample()); }

std::string WithByteFlipped(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, BadRecordingFile,
    ::testing::Values(
        BadFile{"Empty", "", "it is empty"},
        BadFile{"Garbage", "\x89PNG\r\n\x1a\n not a replay at all", "is not a replay"},
        BadFile{"MagicOnly", "RPLY", "cut short"},
        BadFile{"CutShort", Encoded().substr(0, Encoded().size() / 2), "checksum does not match"},
        BadFile{"OneByteChanged", WithByteFlipped(Encoded(), 20), "checksum does not match"},
        BadFile{"UnknownVersion", Sealed(std::string("RPLY\x02", 5) + "whatever comes next"), "format version 2"},
        BadFile{"HugeEventCount", Sealed(EmptyBody(std::string("\x00\x00\xff\xff\xff\xff\x0f", 7))),
                "claims 4294967295 actions"},
        BadFile{"HugeFrameCount", Sealed(EmptyBody(std::string("\x80\x80\x80\x80\x80\x01\x00", 7))),
                "more than any game"},
        BadFile{"ActionAfterTheLastFrame", Sealed(EmptyBody(std::string("\x00\x00\x01\x05\x00\x01X\x00\x00\x00", 10))),
                "after the last frame"}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage that passes the checksum, as a careful editor's would, reaches the parser itself.
TEST(RecordingFile, ResealedMutationsAreReadOrRefusedNeverTrusted) {
    const std::string good = Encoded();
    const std::string body = good.substr(0, good.size() - 8);
    std::mt19937 random(21);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = body;
        for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) {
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
        for (const RecordedAction& action : read.actions) ASSERT_LT(action.frame, read.FrameCount());
        for (const TallyChange& change : read.changes) ASSERT_LT(change.tally, read.tallyNames.size());
    }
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
    EXPECT_FALSE(std::filesystem::exists(folder / "game.replay.part"));

    EXPECT_FALSE(RecordingFile::Write(folder / "no such folder" / "game.replay", Sample(), problem));
    EXPECT_NE(problem.find("cannot write the replay"), std::string::npos) << problem;
}

}  // namespace
}  // namespace crossing::platform
