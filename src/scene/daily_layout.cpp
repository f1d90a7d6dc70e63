/*
 * Lays out the daily game's part of the title panel: a button with a line of text, and a card with
 * two mode buttons and a way back. Both functions need refs.titlePanel set. BuildDailyMenu must
 * run first, as it adds the DailyMenu component that BuildDailyCard looks up to hand over its
 * panel. Every click is routed to that one component on the title.
 */
#include "core/player_texts.h"
#include "flow/daily_menu.h"
#include "scene/interface_parts.h"

namespace crossing::scene {

using platform::Object;

void BuildDailyMenu(UiBuilder& ui, platform::ObjectRef gameController, InterfaceRefs& refs) {
    Object* title = refs.titlePanel.Get();
    const glm::vec2 button(250, 58);
    auto& daily = ui.MakeButton("DailyButton", title, {930, 167}, button, texts::kDailyButton);
    UiBuilder::Upright(daily.GetObject(), {215, 410});
    // Starts empty; the menu gets a reference to it below as bestText.
    Object& best = ui.Label("DailyBest", title, {930, 264}, {400, 68}, "", 18.0f);
    // Wide, its two lines fit a small window's text; upright, beside the button, narrower.
    UiBuilder::Upright(best, {505, 410});
    // Upright, the button ends at 215 + 125 = 340 and this line starts at 505 - 160 = 345, so a
    // wider line would run into the button.
    UiBuilder::UprightSize(best, {320, 56});

    auto& menu = title->AddComponent<DailyMenu>();
    menu.gc = gameController;
    menu.bestText = best.Ref();
    const platform::ObjectRef self = title->Ref();
    daily.onClick.push_back(Call(self, &DailyMenu::DailyPressed));
}

void BuildDailyCard(UiBuilder& ui, InterfaceRefs& refs) {
    Object* title = refs.titlePanel.Get();
    const glm::vec2 button(250, 58);
    // The whole screen, so no title button is left half uncovered beside its own.
    Object& panel = ui.Card("DailyPanel", title, {640, 360}, {1280, 720}, {0.05f, 0.07f, 0.1f, 0.95f});
    UiBuilder::Upright(panel, {360, 640});
    ui.Label("DailyTitle", &panel, {640, 470}, {560, 40}, texts::kDailyTitle, 28.0f);
    // Centres 270 apart with buttons 250 wide leave a gap of 20, evenly placed about the card's
    // middle at 640.
    auto& good = ui.MakeButton("DailyGoodButton", &panel, {505, 380}, button, texts::kGoodButton);
    auto& evil = ui.MakeButton("DailyEvilButton", &panel, {775, 380}, button, texts::kEvilButton);
    auto& back = ui.MakeButton("DailyCloseButton", &panel, {640, 270}, button, texts::kBack);

    title->GetComponent<DailyMenu>()->panel = panel.Ref();
    const platform::ObjectRef self = title->Ref();
    good.onClick.push_back(Call(self, &DailyMenu::DailyGoodPressed));
    evil.onClick.push_back(Call(self, &DailyMenu::DailyEvilPressed));
    back.onClick.push_back(Call(self, &DailyMenu::DailyClosePressed));
}

}  // namespace crossing::scene
