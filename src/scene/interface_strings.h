#pragma once

#include <string>
#include <vector>

namespace crossing::scene {

// The one line a new player sees over the two switches.
inline constexpr const char* kFirstRunHint = "← 按住开关, 信号反转: 绿变红, 红变绿    Holding a switch turns its light over →";

// Texts the game puts on screen while it runs (log lines, banners, labels), so their
// characters are in the font before they first show. Anything else is picked up from
// the scene's texts as they change.
const std::vector<std::string>& InterfaceStrings();

}  // namespace crossing::scene
