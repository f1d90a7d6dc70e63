#pragma once

namespace crossing::platform {

// Whether the store's writes reach permanent storage now (the web page's IndexedDB may refuse
// them: a full quota, a private window). The runner keeps it; a game may tell the player.
struct StoreHealth {
    bool failing = false;
};

}  // namespace crossing::platform
