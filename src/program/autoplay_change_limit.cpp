/*
 * Remembers when changes were accepted during the last second and refuses one beyond the
 * allowance.
 */
#include "program/autoplay_change_limit.h"

namespace crossing {

bool ChangeLimit::TryChange(float now) {
    while (!changes_.empty() && now - changes_.front() >= 1.0f) changes_.pop_front();
    if (static_cast<int>(changes_.size()) >= perSecond_) return false;
    changes_.push_back(now);
    return true;
}

}  // namespace crossing
