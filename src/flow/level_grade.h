#pragma once

#include <string>

namespace crossing {

namespace platform {
class PreferenceStore;
}

// A qualified level's stars: one for beating the target, two from one and a half times
// it, three from twice it. A level not beaten has none.
int StarsFor(int points, int target);

// The stars as the card and the title show them: earned ones filled, the rest hollow.
std::string StarLine(int stars);

// The best stars of each level and mode are kept in the store, one key each ("goodstars3"),
// and only ever raised.
std::string StarsKey(int mode, int level);
int BestStars(const platform::PreferenceStore& store, int mode, int level);
// Stores the stars if they beat the best kept; true when they did.
bool RaiseBestStars(platform::PreferenceStore& store, int mode, int level, int stars);
// Every level's best stars of the mode, added up.
int StarsEarned(const platform::PreferenceStore& store, int mode);

// What the card says of a finished level.
struct LevelGrade {
    int level = 0;
    int points = 0;
    int target = 0;
    int saves = 0;
    int kills = 0;
    int bestCombo = 0;
};
std::string GradeCardText(const LevelGrade& grade);

}  // namespace crossing
