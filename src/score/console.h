#pragma once

#include <string>

#include "platform/runtime/behaviour.h"
#include "platform/runtime/object_ref.h"

namespace crossing {

// The message log: entries in colour markup, each after a line break, trimmed in steps
// of 1000 characters once past 4500; the display shows it only while a level runs.
class Console : public platform::Behaviour {
public:
    static constexpr std::size_t kMaxLength = 4500;
    static constexpr std::size_t kTrimLength = 1000;

    std::string text;

    void ConsoleWrite(const std::string& message);
    void ClearText();
    const platform::OperationTable& Operations() const override;

private:
    void Show();
};

// Adds an entry to the message log on the object a handle refers to. Silent when there is
// none: whoever keeps the handle reported a missing log when it looked the log up.
void WriteLog(const platform::ObjectRef& console, const std::string& message);

}  // namespace crossing
