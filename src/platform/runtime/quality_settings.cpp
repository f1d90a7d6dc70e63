/*
 * Stores only levels that have a preset: a request for 9 is logged and becomes 5, and -1 becomes
 * 0.
 */
#include "platform/runtime/quality_settings.h"

#include <string>

#include "platform/runtime/dev_log.h"

namespace crossing::platform {

void QualitySettings::SetLevel(int level, DevLog& log) {
    const int clamped = Clamped(level);
    if (clamped != level)
        log.Write("Quality level " + std::to_string(level) + " does not exist; using " + std::to_string(clamped) + ".");
    level_ = clamped;
}

}  // namespace crossing::platform
