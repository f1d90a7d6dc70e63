/*
 * Puts the replay list on the title panel in two steps. BuildReplayList adds the opening button
 * and the ReplayList component, and BuildReplayCard later looks that component up and hands it the
 * card, its rows and its labels. Both need the title panel to exist already, and the card has to
 * be built second. Presses reach ReplayList through weak handles to the title object.
 */
#include "core/player_texts.h"
#include "flow/replay_list.h"
#include "platform/runtime/object.h"
#include "scene/interface_parts.h"

namespace crossing::scene {

using platform::Object;

namespace {

// The web page hands files over: each row has its Save beside it, and the list an Open file.
#if defined(__EMSCRIPTEN__)
constexpr bool kHandsFiles = true;
#else
constexpr bool kHandsFiles = false;
#endif

}  // namespace

void BuildReplayList(UiBuilder& ui, InterfaceRefs& refs) {
    Object* title = refs.titlePanel.Get();
    auto& open = ui.MakeButton("ReplaysButton", title, {930, 70}, {250, 58}, texts::kReplaysButton);
    UiBuilder::Upright(open.GetObject(), {215, 310});
    title->AddComponent<ReplayList>();
    open.onClick.push_back(Call(title->Ref(), &ReplayList::ReplaysPressed));
}

// Rows and buttons 90 high and 96 apart, and the panel as wide as an upright screen, so each
// is a finger's 48 CSS pixels on a phone either way up.
void BuildReplayCard(UiBuilder& ui, InterfaceRefs& refs) {
    constexpr int kRows = 5;
    constexpr float kRowHeight = 90.0f;
    Object* title = refs.titlePanel.Get();
    // Dereferenced without a check, so BuildReplayList must have added the component first.
    auto& list = *title->GetComponent<ReplayList>();

    Object& panel = ui.Card("ReplayPanel", title, {640, 360}, {720, 710}, {0.05f, 0.07f, 0.1f, 1.0f});
    UiBuilder::Portrait(panel, {640, 360}, screen::kCentre);
    ui.Label("ReplayTitle", &panel, {640, 684}, {680, 36}, texts::kReplaysButton, 28.0f);
    Object& note = ui.Label("ReplayNote", &panel, {640, 644}, {700, 30}, "", 18.0f);
    Object& empty = ui.Label("ReplayEmpty", &panel, {640, 420}, {700, 40}, texts::kNoReplays, 22.0f);
    const platform::ObjectRef self = title->Ref();
    for (int i = 0; i < kRows; ++i) {
        // Row centres run 586, 490, 394, 298, 202. The last row ends at 157, just above the bottom
        // buttons, whose top edge is at 98 + 45 = 143.
        const float y = 586.0f - 96.0f * i;
        // The panel spans x 280 to 1000. With a Save button the row covers 295 to 795 and Save 805
        // to 985; without one the row alone covers 295 to 985.
        auto& row = ui.MakeButton("ReplayRow" + std::to_string(i), &panel, {kHandsFiles ? 545.0f : 640.0f, y},
                                  {kHandsFiles ? 500.0f : 690.0f, kRowHeight}, "");
        row.GetObject().GetComponent<platform::Text>()->fontSize = 20.0f;
        // Call binds only methods without arguments, so the row number is captured here by value.
        row.onClick.push_back([self, i] {
            if (auto* owner = platform::ComponentOf<ReplayList>(self)) owner->RowPressed(i);
        });
        // Pushed in loop order, so a handle's place in the list equals the number passed to
        // RowPressed.
        list.rows.push_back(row.GetObject().Ref());
        if (!kHandsFiles) continue;
        auto& save =
            ui.MakeButton("ReplaySave" + std::to_string(i), &panel, {895, y}, {180, kRowHeight}, texts::kReplaySave);
        save.onClick.push_back([self, i] {
            if (auto* owner = platform::ComponentOf<ReplayList>(self)) owner->SavePressed(i);
        });
        list.saves.push_back(save.GetObject().Ref());
    }
    if (kHandsFiles) {
        auto& choose = ui.MakeButton("ReplayOpenButton", &panel, {455, 98}, {320, kRowHeight}, texts::kReplayOpen);
        choose.onClick.push_back(Call(self, &ReplayList::OpenPressed));
    }
    auto& back = ui.MakeButton("ReplayCloseButton", &panel, {kHandsFiles ? 825.0f : 640.0f, 98}, {320, kRowHeight},
                               texts::kBack);
    list.panel = panel.Ref();
    list.emptyText = empty.Ref();
    list.note = note.Ref();
    back.onClick.push_back(Call(self, &ReplayList::ReplaysClosePressed));
}

}  // namespace crossing::scene
