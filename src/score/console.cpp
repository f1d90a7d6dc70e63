#include "score/console.h"

#include "core/game_context.h"
#include "platform/runtime/object.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace crossing {

const platform::OperationTable& Console::Operations() const {
    static const platform::OperationTable table{
        platform::Op("ClearText", &Console::ClearText),
        platform::Op("ConsoleWrite", &Console::ConsoleWrite),
    };
    return table;
}

void Console::ConsoleWrite(const std::string& message) {
    text += '\n';
    text += message;
    if (platform::Utf16Length(text) > kMaxLength) {
        text = platform::DropUtf16Prefix(text, kTrimLength);
        // Cut back to an entry boundary; a lone entry longer than the cut keeps its tail.
        const auto lineBreak = text.find('\n');
        if (lineBreak != std::string::npos) text.erase(0, lineBreak);
    }
    const GameState state = Game(*this).state;
    if (state == GameState::PLAYING || state == GameState::TIMEOUT) Show();
}

void Console::ClearText() {
    text.clear();
    Show();
}

// The log object carries its display by construction; a log without one just keeps its text.
void Console::Show() {
    if (auto* display = GetObject().GetComponent<platform::Text>()) display->text = text;
}

void WriteLog(const platform::ObjectRef& console, const std::string& message) {
    if (auto* log = platform::ComponentOf<Console>(console)) log->ConsoleWrite(message);
}

}  // namespace crossing
