/*
 * Plays scripted games through RunGame and checks that a panel lying on top takes the taps aimed
 * at buttons beneath it. These taps are given by screen position, so they test what lies uppermost
 * at a spot, while `click` names its control. Each test joins shared fragments into one script and
 * reads the records back in script order, `text` readings through All("text") and `state` readings
 * through All("gameTimer"). The indexes in the checks follow that order, so another `text` or
 * `state` in a script shifts them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/player_texts.h"
#include "support/run_game.h"

namespace crossing::testing {
namespace {

// The spots of the title's Good and Quit buttons and of the in-game settings button,
// tapped once what was just shown has settled.
const std::string kTapGood = "frames 20\npointer down 400 430\nframes 1\npointer up\nframes 1\n";
const std::string kTapQuit = "frames 20\npointer down 670 190\nframes 1\npointer up\nframes 1\n";
const std::string kTapSettings = "frames 20\npointer down 1220 400\nframes 1\npointer up\nframes 1\n";

// A Good game from the title that the player aborts; the game-over screen's lock-out
// is over, so the tap returns to the title, where the loaded advert shows.
const std::string kGameThenTitle =
    "frames 40\nclick GoodButton\nwait 3\nclick ConfigButton\nclick AbortButton\nclick AbortConfirmButton\n"
    "wait 3.1\nclick FailedPanel\nframes 1\n";

// The junction earns points by itself; stopping its spawners keeps the level unqualified.
const std::string kQuietJunction =
    "send SpawnPointPedestrian1 StopSpawn\nsend SpawnPointPedestrian2 StopSpawn\n"
    "send SpawnPointPedestrian3 StopSpawn\nsend SpawnPointPedestrian4 StopSpawn\n"
    "send SpawnPointCar1 StopSpawn\nsend SpawnPointCar2 StopSpawn\n";

TEST(CoveringPanels, ATapOnTheAdvertCardReachesNothingUntilTheCardIsClosed) {
    // The same tap at Good's spot comes before and after the card is closed. Because the second
    // one starts a game, the first one's lack of effect is down to the card and not to a wrong
    // position.
    const GameRun run = RunGame(kGameThenTitle + "text AdvertText\n" + kTapGood + kTapQuit +
                                "state\ntext AdvertText\nclick AdvertCloseButton\nframes 1\n" + kTapGood + "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto cards = run.All("text");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]["visible"], true) << "the advert shows on the return to the title";
    EXPECT_EQ(cards[0]["text"], texts::kAdvert) << "the card says what the game gave the engine";
    EXPECT_EQ(cards[1]["visible"], true) << "taps on the card leave it up";
    const auto states = run.All("gameTimer");
    // Had the tap at Quit's spot ended the run, the state readings after it would be missing and
    // this count would fall short.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["state"], "TITLE");
    EXPECT_EQ(states[1]["state"], "PLAYING") << "with the card closed the same tap starts a game";
}

TEST(CoveringPanels, ATapOnTheCreditsCardClosesItAndStartsOrQuitsNothing) {
    // The card is opened twice because the first tap already closes it, and the tap at Good's spot
    // needs a card of its own to land on.
    const GameRun run = RunGame("frames 40\nclick CreditButton\ntext CreditText\n" + kTapQuit +
                                "state\ntext CreditText\nclick CreditButton\n" + kTapGood + "state\ntext CreditText\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto states = run.All("gameTimer");
    ASSERT_EQ(states.size(), 2u) << "the tap at Quit's spot quit nothing";
    for (const auto& state : states) EXPECT_EQ(state["state"], "TITLE");
    const auto shown = run.All("text");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]["visible"], true);
    EXPECT_EQ(shown[1]["visible"], false);
    EXPECT_EQ(shown[2]["visible"], false);
}

TEST(CoveringPanels, TheGameOverScreenCoversTheSettingsButtonDuringItsLockOut) {
    // The first `state` is read 1 + 20 + 1 + 1 = 23 frames after the confirm, which must still
    // fall within the lock-out; a longer settling time in kTapSettings eats into that margin.
    const GameRun run = RunGame(
        "frames 40\nclick GoodButton\nwait 3\nclick ConfigButton\nclick AbortButton\n"
        "click AbortConfirmButton\nframes 1\n" +
        kTapSettings + "text ConfigTitle\nstate\nwait 3.1\n" + kTapSettings + "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.First("text")["visible"], false);
    const auto states = run.All("gameTimer");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["state"], "GAMEOVER");
    EXPECT_EQ(states[1]["state"], "TITLE") << "after the lock-out a tap anywhere returns to the title";
}

TEST(CoveringPanels, SettingsAndTheAbortQuestionCloseWhenAFailedGameReturnsToTheTitle) {
    // Level 1 starts with just under 120 seconds, so `wait 120` outlasts it with both panels open.
    // On the title the abort is sent straight to InGamePanel, as its buttons are hidden there. The
    // advert has to be closed before the last tap, or it would cover Good.
    const GameRun run = RunGame("frames 40\nclick GoodButton\n" + kQuietJunction +
                                "click ConfigButton\nframes 1\nclick AbortButton\nwait 120\ntext AbortQuestion\nstate\n"
                                "wait 3.1\nclick FailedPanel\n"
                                "frames 1\ntext ConfigTitle\ntext AbortQuestion\nsend InGamePanel Abort\nframes 1\n"
                                "state\nclick AdvertCloseButton\nframes 1\n" +
                                kTapGood + "state\ntext SoundToggle\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto states = run.All("gameTimer");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["state"], "GAMEOVER") << "the level timed out with the settings open";
    EXPECT_EQ(states[1]["state"], "TITLE") << "an abort on the title fails no game";
    EXPECT_EQ(states[2]["state"], "PLAYING") << "the tap on Good reaches Good";
    // In order: the abort question at game over, the settings title and the abort question back on
    // the title, then the sound toggle in the new game, which shows that the settings did not
    // reopen with it.
    const auto texts = run.All("text");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]["visible"], true) << "the abort question was open when the level timed out";
    EXPECT_EQ(texts[1]["visible"], false);
    EXPECT_EQ(texts[2]["visible"], false);
    EXPECT_EQ(texts[3]["visible"], false);
}

}  // namespace
}  // namespace crossing::testing
