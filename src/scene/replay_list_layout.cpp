#include "core/player_texts.h"
#include "flow/replay_list.h"
#include "platform/runtime/object.h"
#include "scene/interface_parts.h"

namespace crossing::scene {

using platform::Object;

void BuildReplayList(UiBuilder& ui, InterfaceRefs& refs) {
    constexpr int kRows = 10;
    Object* title = refs.titlePanel.Get();
    auto& open = ui.MakeButton("ReplaysButton", title, {930, 110}, {250, 58}, texts::kReplaysButton);

    Object& panel = ui.Card("ReplayPanel", title, {640, 360}, {760, 640}, {0.05f, 0.07f, 0.1f, 0.97f});
    ui.Label("ReplayTitle", &panel, {640, 640}, {700, 40}, texts::kReplaysButton, 28.0f);
    Object& empty = ui.Label("ReplayEmpty", &panel, {640, 420}, {700, 40}, texts::kNoReplays, 22.0f);
    auto& list = title->AddComponent<ReplayList>();
    const platform::ObjectRef self = title->Ref();
    for (int i = 0; i < kRows; ++i) {
        auto& row = ui.MakeButton("ReplayRow" + std::to_string(i), &panel, {640, 590.0f - 46.0f * i}, {700, 40}, "");
        row.GetObject().GetComponent<platform::Text>()->fontSize = 20.0f;
        row.onClick.push_back([self, i] {
            if (auto* owner = platform::ComponentOf<ReplayList>(self)) owner->RowPressed(i);
        });
        list.rows.push_back(row.GetObject().Ref());
    }
    auto& back = ui.MakeButton("ReplayCloseButton", &panel, {640, 90}, {250, 50}, texts::kBack);
    list.panel = panel.Ref();
    list.emptyText = empty.Ref();
    open.onClick.push_back(Call(self, &ReplayList::ReplaysPressed));
    back.onClick.push_back(Call(self, &ReplayList::ReplaysClosePressed));
}

}  // namespace crossing::scene
