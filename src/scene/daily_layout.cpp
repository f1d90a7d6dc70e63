#include "core/player_texts.h"
#include "flow/daily_menu.h"
#include "scene/interface_parts.h"

namespace crossing::scene {

using platform::Object;

void BuildDailyMenu(UiBuilder& ui, platform::ObjectRef gameController, InterfaceRefs& refs) {
    Object* title = refs.titlePanel.Get();
    const glm::vec2 button(250, 58);
    auto& daily = ui.MakeButton("DailyButton", title, {930, 190}, button, texts::kDailyButton);
    Object& best = ui.Label("DailyBest", title, {930, 272}, {320, 56}, "", 18.0f);

    Object& panel = ui.Card("DailyPanel", title, {640, 360}, {620, 320}, {0.05f, 0.07f, 0.1f, 0.95f});
    ui.Label("DailyTitle", &panel, {640, 470}, {560, 40}, texts::kDailyTitle, 28.0f);
    auto& good = ui.MakeButton("DailyGoodButton", &panel, {505, 380}, button, texts::kGoodButton);
    auto& evil = ui.MakeButton("DailyEvilButton", &panel, {775, 380}, button, texts::kEvilButton);
    auto& back = ui.MakeButton("DailyCloseButton", &panel, {640, 270}, button, texts::kBack);

    auto& menu = title->AddComponent<DailyMenu>();
    menu.gc = gameController;
    menu.panel = panel.Ref();
    menu.bestText = best.Ref();
    const platform::ObjectRef self = title->Ref();
    daily.onClick.push_back(Call(self, &DailyMenu::DailyPressed));
    good.onClick.push_back(Call(self, &DailyMenu::DailyGoodPressed));
    evil.onClick.push_back(Call(self, &DailyMenu::DailyEvilPressed));
    back.onClick.push_back(Call(self, &DailyMenu::DailyClosePressed));
}

}  // namespace crossing::scene
