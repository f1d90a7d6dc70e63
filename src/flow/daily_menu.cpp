#include "flow/daily_menu.h"

#include <string>

#include "core/game_context.h"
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

// The bests change only in a game, so the line is rewritten when the title comes back.
void DailyMenu::Update(float) {
    const GameState state = Game(*this).state;
    if (state == GameState::TITLE && shownIn != GameState::TITLE) ShowBest();
    shownIn = state;
}

void DailyMenu::DailyPressed() { SetShown(panel, true); }

void DailyMenu::DailyGoodPressed() { Play(kGoodMode); }

void DailyMenu::DailyEvilPressed() { Play(kEvilMode); }

void DailyMenu::DailyClosePressed() { SetShown(panel, false); }

void DailyMenu::Play(GameMode mode) {
    SetShown(panel, false);
    if (GameController* driver = Wired<GameController>(*this, gc, "gc")) StartDailyGame(GetScene(), *driver, mode);
}

void DailyMenu::ShowBest() {
    auto* text = platform::ComponentOf<platform::Text>(bestText);
    if (text == nullptr) return;
    const auto& store = GetScene().Shared<platform::PreferenceStore>();
    const std::int64_t today = GetScene().Shared<platform::Calendar>().day;
    auto line = [&store](const char* caption, std::int64_t day) {
        return std::string(caption) + "  善 " + std::to_string(DailyBest(store, day, kGoodMode)) + "  恶 " +
               std::to_string(DailyBest(store, day, kEvilMode));
    };
    text->text = line("今日最高 Today", today) + "\n" + line("昨日最高 Yesterday", today - 1);
}

}  // namespace crossing
