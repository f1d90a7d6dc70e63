#include "core/player_texts.h"
#include "flow/replay_list.h"
#include "platform/runtime/object.h"
#include "scene/interface_parts.h"

namespace crossing::scene {

using platform::Object;

void BuildReplayList(UiBuilder& ui, InterfaceRefs& refs) {
    Object* title = refs.titlePanel.Get();
    auto& open = ui.MakeButton("ReplaysButton", title, {930, 70}, {250, 58}, texts::kReplaysButton);
    UiBuilder::Upright(open.GetObject(), {215, 310});
    title->AddComponent<ReplayList>();
    open.onClick.push_back(Call(title->Ref(), &ReplayList::ReplaysPressed));
}

void BuildReplayCard(UiBuilder& ui, InterfaceRefs& refs) {
    constexpr int kRows = 10;
    Object* title = refs.titlePanel.Get();
    auto& list = *title->GetComponent<ReplayList>();
    const platform::ObjectRef self = title->Ref();

    // The whole screen; the rows in two columns wide, in one upright, a finger apart.
    Object& panel = ui.Card("ReplayPanel", title, {640, 360}, {1280, 720}, {0.05f, 0.07f, 0.1f, 0.97f});
    UiBuilder::Upright(panel, {360, 640});
    UiBuilder::Upright(ui.Label("ReplayTitle", &panel, {640, 655}, {700, 40}, texts::kReplaysButton, 28.0f),
                       {360, 1215});
    Object& empty = ui.Label("ReplayEmpty", &panel, {640, 420}, {700, 40}, texts::kNoReplays, 22.0f);
    for (int i = 0; i < kRows; ++i) {
        const glm::vec2 at(i < kRows / 2 ? 405.0f : 875.0f, 560.0f - 96.0f * static_cast<float>(i % (kRows / 2)));
        auto& row = ui.MakeButton("ReplayRow" + std::to_string(i), &panel, at, {450, 56}, "");
        UiBuilder::Upright(row.GetObject(), {360, 1120.0f - 98.0f * static_cast<float>(i)});
        row.GetObject().GetComponent<platform::Text>()->fontSize = 20.0f;
        row.onClick.push_back([self, i] {
            if (auto* owner = platform::ComponentOf<ReplayList>(self)) owner->RowPressed(i);
        });
        list.rows.push_back(row.GetObject().Ref());
    }
    auto& back = ui.MakeButton("ReplayCloseButton", &panel, {640, 80}, {250, 50}, texts::kBack);
    UiBuilder::Upright(back.GetObject(), {360, 130});
    list.panel = panel.Ref();
    list.emptyText = empty.Ref();
    back.onClick.push_back(Call(self, &ReplayList::ReplaysClosePressed));
}

}  // namespace crossing::scene
