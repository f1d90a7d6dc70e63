#pragma once

#include <string>

#include "platform/runtime/behaviour.h"

namespace crossing {

// The title's line of the stars a mode has earned over all its levels: "★ 7 星 Stars".
std::string TitleStarsText(int earned);

// Keeps its text at the stars the store holds for its mode, while the title shows.
class TitleStars : public platform::Behaviour {
public:
    int mode = 0;

    void Update(float dt) override;

private:
    static constexpr double kShownAgainAfter = 0.25;
    double lastShown = 0.0;
    bool read = false;
};

}  // namespace crossing
