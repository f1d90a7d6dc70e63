#pragma once

#include <filesystem>
#include <vector>

#include "platform/runtime/behaviour.h"
#include "platform/runtime/object_ref.h"

namespace crossing {

// The title's list of kept replays: the newest games, each a row with its date, mode,
// level reached and score; a row pressed is watched in the window.
class ReplayList : public platform::Behaviour {
public:
    // Set by the scene.
    platform::ObjectRef panel;
    std::vector<platform::ObjectRef> rows;
    platform::ObjectRef emptyText;

    void Start() override;
    const platform::OperationTable& Operations() const override;

    void ReplaysPressed();
    void ReplaysClosePressed();
    void RowPressed(int row);

private:
    std::vector<std::filesystem::path> shown;
};

}  // namespace crossing
