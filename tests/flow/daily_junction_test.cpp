/*
 * Guards the daily game's contracts: a date alone fixes the seed, dates are read in one strict
 * form, and best scores are kept per day and mode in a store whose day slots are reused after
 * kDailyDaysKept days.
 */
#include <set>

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "flow/daily_junction.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/runtime/calendar.h"

namespace crossing {
namespace {

using platform::Calendar;

// The date must be a valid one, since an empty result may not be dereferenced.
std::int64_t Day(const char* date) { return *Calendar::ReadDate(date); }

TEST(DailyJunction, ADateGivesTheSameSeedOnEveryMachineAndTwoDatesDiffer) {
    // Pinned: a build that turned a date into another seed would split the day's players.
    EXPECT_EQ(DailySeed(Day("1970-01-01")), 2654435769u);
    EXPECT_EQ(DailySeed(Day("2027-01-02")), 367814861u);
    EXPECT_EQ(Calendar::DateText(Day("2027-01-02")), "2027-01-02");
    std::set<std::uint32_t> seeds;
    // Forty years are 14610 days; a single pair of dates sharing a seed would leave the set
    // smaller than that.
    for (std::int64_t day = Day("2020-01-01"); day < Day("2060-01-01"); ++day) seeds.insert(DailySeed(day));
    EXPECT_EQ(seeds.size(), static_cast<std::size_t>(Day("2060-01-01") - Day("2020-01-01")));
}

TEST(DailyJunction, OnlyRealDatesWrittenInFullAreRead) {
    EXPECT_TRUE(Calendar::ReadDate("2028-02-29"));
    // The strings try an impossible day and month, a missing zero, missing or wrong separators, a
    // sign in place of a digit and a trailing letter.
    for (const char* bad :
         {"", "2027-02-30", "2027-13-01", "2027-1-02", "20270102", "+027-01-02", "2027-01-02x", "2027/01/02"})
        EXPECT_FALSE(Calendar::ReadDate(bad)) << bad;
}

TEST(DailyJunction, EachDayAndModeKeepsItsOwnBestForThirtyDays) {
    platform::MemoryPreferenceStore store;
    const std::int64_t today = Day("2027-01-02");
    RecordDailyBest(store, today, kGoodMode, 120);
    RecordDailyBest(store, today, kGoodMode, 80);
    RecordDailyBest(store, today, kEvilMode, 300);
    RecordDailyBest(store, today - 1, kGoodMode, 40);
    EXPECT_EQ(DailyBest(store, today, kGoodMode), 120) << "a lower score leaves the best";
    EXPECT_EQ(DailyBest(store, today, kEvilMode), 300);
    EXPECT_EQ(DailyBest(store, today - 1, kGoodMode), 40);
    EXPECT_EQ(DailyBest(store, today - 1, kEvilMode), 0);

    // Thirty days on, the day's slot is the new day's, and the old day has no best.
    RecordDailyBest(store, today + kDailyDaysKept, kEvilMode, 7);
    EXPECT_EQ(DailyBest(store, today + kDailyDaysKept, kEvilMode), 7);
    EXPECT_EQ(DailyBest(store, today + kDailyDaysKept, kGoodMode), 0);
    // Writing one mode's score on the new day drops both modes' scores of the old one, while the
    // slot of the day before keeps its 40.
    EXPECT_EQ(DailyBest(store, today, kGoodMode), 0);
    EXPECT_EQ(DailyBest(store, today - 1, kGoodMode), 40);
}

}  // namespace
}  // namespace crossing
