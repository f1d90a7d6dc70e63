#pragma once

#include <filesystem>
#include <vector>

#include "platform/runtime/behaviour.h"
#include "platform/runtime/object_ref.h"

namespace crossing {

// The title's list of kept replays: the newest games, each a row with its date, mode,
// level reached and score; a row pressed is watched in the window. Where the layout gives
// them (the web page), each row's Save downloads its file and Open file watches one the
// person chooses, or says in one line why it cannot be played.
class ReplayList : public platform::Behaviour {
public:
    // Set by the scene.
    platform::ObjectRef panel;
    std::vector<platform::ObjectRef> rows;
    // Empty where the platform hands no files over.
    std::vector<platform::ObjectRef> saves;
    platform::ObjectRef emptyText;
    platform::ObjectRef note;

    void Start() override;
    void Update(float dt) override;
    const platform::OperationTable& Operations() const override;

    void ReplaysPressed();
    void ReplaysClosePressed();
    void RowPressed(int row);
    void SavePressed(int row);
    void OpenPressed();

private:
    std::vector<std::filesystem::path> shown;
};

}  // namespace crossing
