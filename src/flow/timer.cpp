/*
 * Writes the shared level time onto its own text at every update, so 59.9 shows as 59.
 */
#include "flow/timer.h"

#include <string>

#include "core/game_context.h"
#include "platform/runtime/object.h"
#include "platform/ui/text.h"

namespace crossing {

void Timer::Update(float /*dt*/) {
    if (auto* display = GetObject().GetComponent<platform::Text>())
        display->text = std::to_string(static_cast<int>(Game(*this).gameTimer));
}

}  // namespace crossing
