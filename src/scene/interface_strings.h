#pragma once

#include <string>
#include <vector>

namespace crossing::scene {

// Texts the game puts on screen while it runs (log lines, banners, labels), so their
// characters are in the font before they first show. Anything else is picked up from
// the scene's texts as they change.
const std::vector<std::string>& InterfaceStrings();

}  // namespace crossing::scene
