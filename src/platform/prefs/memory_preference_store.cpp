/*
 * Keeps preferences in one sorted map of int-or-float variants, with no lock and no conversion
 * between the kinds.
 */
#include "platform/prefs/memory_preference_store.h"

namespace crossing::platform {

int MemoryPreferenceStore::GetInt(const std::string& key, int fallback) const {
    const auto found = values_.find(key);
    // get_if answers null for the other kind, so a key set to 2.0f yields fallback here, not 2.
    const int* stored = found == values_.end() ? nullptr : std::get_if<int>(&found->second);
    return stored ? *stored : fallback;
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float fallback) const {
    const auto found = values_.find(key);
    const float* stored = found == values_.end() ? nullptr : std::get_if<float>(&found->second);
    return stored ? *stored : fallback;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) { values_.insert_or_assign(key, value); }

// The whole variant is replaced, so a key that held an int changes kind and GetInt then answers
// its fallback.
void MemoryPreferenceStore::SetFloat(const std::string& key, float value) { values_.insert_or_assign(key, value); }

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values_.contains(key); }

void MemoryPreferenceStore::Flush() {}

std::map<std::string, PreferenceValue> MemoryPreferenceStore::All() const { return values_; }

}  // namespace crossing::platform
