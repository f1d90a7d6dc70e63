/*
 * Shows the prompt through a delayed routine that MessageOn starts and MessageOff cancels; both
 * are reached by name through Operations.
 */
#include "flow/tap_message.h"

#include "core/scene_names.h"
#include "platform/runtime/object.h"
#include "platform/ui/text.h"

namespace crossing {

namespace {
constexpr const char* kMessageRoutine = "Message";
constexpr float kPromptDelay = 3.0f;
}  // namespace

const platform::OperationTable& TapMessage::Operations() const {
    static const platform::OperationTable table{
        platform::Op(names::kMessageOn, &TapMessage::MessageOn),
        platform::Op(names::kMessageOff, &TapMessage::MessageOff),
        platform::RoutineOp(kMessageRoutine, &TapMessage::Message),
    };
    return table;
}

void TapMessage::MessageOn() { StartRoutine(kMessageRoutine); }

void TapMessage::MessageOff() {
    SetVisible(false);
    // Hiding alone would not do: a routine still in its three-second wait would show the prompt
    // after the game has left this screen.
    StopRoutines(kMessageRoutine);
}

platform::Routine TapMessage::Message() {
    co_await platform::Wait{kPromptDelay};
    SetVisible(true);
}

void TapMessage::SetVisible(bool visible) {
    if (auto* display = GetObject().GetComponent<platform::Text>()) display->enabled = visible;
}

}  // namespace crossing
