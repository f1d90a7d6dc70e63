#pragma once

#include <map>
#include <string>

#include "platform/prefs/preference_store.h"

namespace crossing::platform {

// What a copy last loaded or saved under each key, so that it writes only what its player
// changed: a default it never changed is no change, and what another copy saved survives.
class PreferenceBaseline {
public:
    // Notes value as what key holds for this copy.
    void Note(const std::string& key, const PreferenceValue& value) { values_.insert_or_assign(key, value); }
    // True, noting the value, when it differs from what was noted for key (or nothing was).
    bool Changed(const std::string& key, const PreferenceValue& value);

private:
    std::map<std::string, PreferenceValue> values_ = {};
};

}  // namespace crossing::platform
