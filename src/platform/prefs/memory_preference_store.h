#pragma once

#include <map>
#include <string>

#include "platform/prefs/preference_store.h"

namespace crossing::platform {

// Preferences held only in memory: for tests, and for runs where nothing can be saved.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    // The stored int, or fallback when the key is missing or holds a float.
    int GetInt(const std::string& key, int fallback = 0) const override;
    // The stored float, or fallback when the key is missing or holds an int.
    float GetFloat(const std::string& key, float fallback = 0.0f) const override;
    // Stores an int under key, replacing whatever the key held.
    void SetInt(const std::string& key, int value) override;
    // Stores a float under key, replacing whatever the key held.
    void SetFloat(const std::string& key, float value) override;
    // Whether the key holds a value of either kind.
    bool HasKey(const std::string& key) const override;
    // Does nothing: there is no permanent storage behind this store.
    void Flush() override;
    // Every key with its value, sorted by key.
    std::map<std::string, PreferenceValue> All() const override;

private:
    std::map<std::string, PreferenceValue> values_ = {};
};

}  // namespace crossing::platform
