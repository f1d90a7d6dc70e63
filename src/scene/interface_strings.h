#pragma once

#include <string>
#include <vector>

namespace crossing::scene {

// The one line a new player sees over the two switches.
inline constexpr const char* kFirstRunHint = "← 按住「行人 Walk」让行人过街    按住「车辆 Traffic」让车辆通行 →";

// The game's own advert, on the card shown between games.
inline constexpr const char* kAdvertText = "斑马线 Crossing\n礼让行人，安全出行";

// Texts the game puts on screen while it runs (log lines, banners, labels), so their
// characters are in the font before they first show. Anything else is picked up from
// the scene's texts as they change.
const std::vector<std::string>& InterfaceStrings();

}  // namespace crossing::scene
