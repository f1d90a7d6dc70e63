#pragma once

#include <map>
#include <string>
#include <variant>

namespace crossing::platform {

// A stored value is an int or a float; a key holds one kind at a time.
using PreferenceValue = std::variant<int, float>;

// Persistent key-value store for settings and progress. Writes are visible to reads at
// once but reach permanent storage only at Flush (or sooner, where a store says so).
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // The stored int, or fallback when the key is missing or holds a float.
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    // The stored float, or fallback when the key is missing or holds an int.
    virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // Makes every write so far permanent.
    virtual void Flush() = 0;
    // Every key with its value, sorted by key.
    virtual std::map<std::string, PreferenceValue> All() const = 0;

    // Raises the int under key to value where it holds less (or nothing, or a float), made
    // permanent at once; answers what the key holds after. A store others share compares with
    // what they saved, so the larger value stays.
    virtual int RaiseInt(const std::string& key, int value) {
        // An int reads the same whatever the fallback.
        const int held = GetInt(key, 0);
        if (held == GetInt(key, 1) && held >= value) return held;
        SetInt(key, value);
        Flush();
        return value;
    }
    // True while changes are kept that cannot reach permanent storage now (a full disk, a
    // read-only file or folder); a store that retries goes on trying.
    virtual bool SavingFails() const { return false; }
    // The last flush, at quit: false when some change could not be made permanent (said once).
    virtual bool FinalFlush() {
        Flush();
        return true;
    }
};

}  // namespace crossing::platform
