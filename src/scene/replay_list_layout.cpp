#include "core/player_texts.h"
#include "flow/replay_list.h"
#include "platform/runtime/object.h"
#include "scene/interface_parts.h"

namespace crossing::scene {

using platform::Object;

// Rows and buttons 90 high and 96 apart, and the panel as wide as an upright screen, so each
// is a finger's 48 CSS pixels on a phone either way up.
void BuildReplayList(UiBuilder& ui, InterfaceRefs& refs) {
    constexpr int kRows = 5;
    constexpr float kRowHeight = 90.0f;
    Object* title = refs.titlePanel.Get();
    auto& open = ui.MakeButton("ReplaysButton", title, {930, 110}, {250, 58}, texts::kReplaysButton);

    Object& panel = ui.Card("ReplayPanel", title, {640, 360}, {720, 710}, {0.05f, 0.07f, 0.1f, 1.0f});
    UiBuilder::Portrait(panel, {640, 360}, screen::kCentre);
    ui.Label("ReplayTitle", &panel, {640, 684}, {680, 36}, texts::kReplaysButton, 28.0f);
    Object& note = ui.Label("ReplayNote", &panel, {640, 644}, {700, 30}, "", 18.0f);
    Object& empty = ui.Label("ReplayEmpty", &panel, {640, 420}, {700, 40}, texts::kNoReplays, 22.0f);
    auto& list = title->AddComponent<ReplayList>();
    const platform::ObjectRef self = title->Ref();
    for (int i = 0; i < kRows; ++i) {
        const float y = 586.0f - 96.0f * i;
        auto& row = ui.MakeButton("ReplayRow" + std::to_string(i), &panel, {545, y}, {500, kRowHeight}, "");
        row.GetObject().GetComponent<platform::Text>()->fontSize = 20.0f;
        row.onClick.push_back([self, i] {
            if (auto* owner = platform::ComponentOf<ReplayList>(self)) owner->RowPressed(i);
        });
        auto& save =
            ui.MakeButton("ReplaySave" + std::to_string(i), &panel, {895, y}, {180, kRowHeight}, texts::kReplaySave);
        save.onClick.push_back([self, i] {
            if (auto* owner = platform::ComponentOf<ReplayList>(self)) owner->SavePressed(i);
        });
        list.rows.push_back(row.GetObject().Ref());
        list.saves.push_back(save.GetObject().Ref());
    }
    auto& choose = ui.MakeButton("ReplayOpenButton", &panel, {455, 98}, {320, kRowHeight}, texts::kReplayOpen);
    auto& back = ui.MakeButton("ReplayCloseButton", &panel, {825, 98}, {320, kRowHeight}, texts::kBack);
    list.panel = panel.Ref();
    list.emptyText = empty.Ref();
    list.note = note.Ref();
    list.openButton = choose.GetObject().Ref();
    open.onClick.push_back(Call(self, &ReplayList::ReplaysPressed));
    choose.onClick.push_back(Call(self, &ReplayList::OpenPressed));
    back.onClick.push_back(Call(self, &ReplayList::ReplaysClosePressed));
}

}  // namespace crossing::scene
