/*
 * Compares a value with the one last noted, recording it if different.
 */
#include "platform/prefs/preference_baseline.h"

namespace crossing::platform {

bool PreferenceBaseline::Changed(const std::string& key, const PreferenceValue& value) {
    const auto [noted, fresh] = values_.try_emplace(key, value);
    if (fresh) return true;
    // Kinds count too: int 1 differs from float 1.0.
    if (noted->second == value) return false;
    noted->second = value;
    return true;
}

}  // namespace crossing::platform
