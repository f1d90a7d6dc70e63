/*
 * Opens the daily panel, starts the day's game in the chosen mode and keeps the line of best
 * scores current. The scene reaches the button handlers by name through Operations. Play hands
 * over to StartDailyGame, which marks the game as a daily one and seeds the scene's random numbers
 * before the driver starts it.
 */
#include "flow/daily_menu.h"

#include <array>
#include <string>

#include "core/game_context.h"
#include "core/player_texts.h"
#include "flow/daily_junction.h"
#include "flow/game_controller.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/calendar.h"
#include "platform/runtime/scene.h"
#include "platform/ui/text.h"

namespace crossing {

const platform::OperationTable& DailyMenu::Operations() const {
    static const platform::OperationTable table{
        platform::Op("DailyPressed", &DailyMenu::DailyPressed),
        platform::Op("DailyGoodPressed", &DailyMenu::DailyGoodPressed),
        platform::Op("DailyEvilPressed", &DailyMenu::DailyEvilPressed),
        platform::Op("DailyClosePressed", &DailyMenu::DailyClosePressed),
    };
    return table;
}

void DailyMenu::Start() {
    SetShown(panel, false);
    ShowBest();
}

// The menu runs only while the title shows; the line is rewritten when a best moved.
void DailyMenu::Update(float) { ShowBest(); }

void DailyMenu::DailyPressed() { SetShown(panel, true); }

void DailyMenu::DailyGoodPressed() { Play(kGoodMode); }

void DailyMenu::DailyEvilPressed() { Play(kEvilMode); }

void DailyMenu::DailyClosePressed() { SetShown(panel, false); }

// The panel closes even when no driver is found; in that case no game starts.
void DailyMenu::Play(GameMode mode) {
    SetShown(panel, false);
    if (GameController* driver = Wired<GameController>(*this, gc, "gc")) StartDailyGame(GetScene(), *driver, mode);
}

void DailyMenu::ShowBest() {
    auto* text = platform::ComponentOf<platform::Text>(bestText);
    if (text == nullptr) return;
    const auto& store = GetScene().Shared<platform::PreferenceStore>();
    const std::int64_t today = GetScene().Shared<platform::Calendar>().day;
    const std::array<int, 4> best = {DailyBest(store, today, kGoodMode), DailyBest(store, today, kEvilMode),
                                     DailyBest(store, today - 1, kGoodMode), DailyBest(store, today - 1, kEvilMode)};
    // The text depends on these four numbers alone, so equal numbers need no rewrite. The test for
    // empty text lets the first line through when all bests are 0, which is also how shown begins.
    if (best == shown && !text->text.empty()) return;
    shown = best;
    // Wrapping the first text in std::string makes each + join strings, since caption is a plain
    // pointer.
    auto line = [](const char* caption, int good, int evil) {
        return caption + std::string(texts::kDailyGood) + std::to_string(good) + texts::kDailyEvil +
               std::to_string(evil);
    };
    text->text = line(texts::kDailyToday, best[0], best[1]) + "\n" + line(texts::kDailyYesterday, best[2], best[3]);
}

}  // namespace crossing
