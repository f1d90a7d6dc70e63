/*
 * Checks a replay shelf on a real temporary folder: which recordings stay, which count as best,
 * and what a failure reports. Each test puts games on the shelf, drains it, and only then reads
 * its counts, problems and files. A game's score doubles as its seed, so a recording read back
 * tells which game it was.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/replay/recording_file.h"
#include "platform/replay/replay_shelf.h"
#include "support/temp_folder.h"

namespace crossing::platform {
namespace {

Recording Game(int score) {
    Recording r;
    r.build = "test";
    r.seed = static_cast<std::uint32_t>(score);
    r.frameTimes = {0.02f};
    r.finals = {{ReplayShelf::kScore, score}};
    return r;
}

TEST(ReplayShelf, KeepsTheLastTwentyAndTheBestOfEachShelf) {
    const std::filesystem::path folder = testing::TempFolder("replay_shelf") + "/replays";
    {
        ReplayShelf shelf(folder);
        // The best Good game is the oldest, so it leaves the recent ones first.
        shelf.Put(Game(500), "good", 500);
        shelf.Put(Game(40), "evil", 40);
        // Scores 0 to 20 alternate good and evil and stay below 40 and 500, so neither best
        // changes and no further best files are written.
        for (int i = 0; i < 21; ++i) shelf.Put(Game(i), i % 2 == 0 ? "good" : "evil", i);
        shelf.Drain();
        EXPECT_TRUE(shelf.TakeProblems().empty());
        // The web page writes the folder back when this count moves: every file counts.
        EXPECT_EQ(shelf.Written(), 23u + 2u) << "23 games, the first two also the bests";

        const auto recent = shelf.Recent();
        ASSERT_EQ(recent.size(), ReplayShelf::kKept);
        Recording newest;
        std::string problem;
        ASSERT_TRUE(RecordingFile::Read(recent.front(), newest, problem)) << problem;
        EXPECT_EQ(newest.seed, 20u);
        Recording oldest;
        // 23 games less the 20 kept drops 500, 40 and 0, which leaves seed 1 at the back.
        ASSERT_TRUE(RecordingFile::Read(recent.back(), oldest, problem)) << problem;
        EXPECT_EQ(oldest.seed, 1u) << "the first three games went";
    }
    // The shelf is gone by now, so these reads rely on the disk alone.
    Recording best;
    std::string problem;
    ASSERT_TRUE(RecordingFile::Read(folder / "best-good.replay", best, problem)) << problem;
    EXPECT_EQ(best.seed, 500u);
    ASSERT_TRUE(RecordingFile::Read(folder / "best-evil.replay", best, problem)) << problem;
    EXPECT_EQ(best.seed, 40u);
}

TEST(ReplayShelf, AFolderThatCannotBeMadeCostsTheReplayAndALine) {
    const std::string base = testing::TempFolder("replay_shelf_blocked");
    // The temporary stream closes at the end of this statement, so a plain file already stands
    // where the shelf needs a folder.
    std::ofstream(base + "/file") << "a file where the folder would go";
    ReplayShelf shelf(base + "/file/replays");
    shelf.Put(Game(3), "good", 3);
    shelf.Drain();
    const auto problems = shelf.TakeProblems();
    EXPECT_EQ(shelf.Written(), 0u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("The replay was not kept"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace crossing::platform
