#pragma once

#include <deque>

namespace crossing {

// A person's pace on the switches: at most perSecond changes in any second, counted on
// the clock its caller keeps.
class ChangeLimit {
public:
    explicit ChangeLimit(int perSecond) : perSecond_(perSecond) {}

    // Whether a change may be made at `now`; if so it is counted. `now` never goes back.
    bool TryChange(float now);

private:
    int perSecond_;
    // When the latest changes were made, oldest first.
    std::deque<float> changes_;
};

}  // namespace crossing
