#pragma once

#include <glm/glm.hpp>

namespace crossing {

namespace platform {
class Object;
class Scene;
}  // namespace platform

// A runner's points are doubled, and its label says so.
inline constexpr int kRunnerMultiple = 2;

// "+points" rising from where they were scored, in the colour its log line is written in
// (a rich-text colour name); a runner's reads "+points ×2 RUN". Plain labels of one colour
// scored together on one spot fold into one: "+24 ×3". Only looks: no object, no log
// line, no chance drawn.
void ShowScoreLabel(platform::Scene& scene, glm::vec3 at, int points, const char* colour, bool runner = false);

// A vehicle's chain of kills, on a meter that rides beside the vehicle and counts up with
// each kill ("combo ×3"), staying a while after the last.
void ShowComboMeter(platform::Scene& scene, const platform::Object& vehicle, int kills);

// The longest chain of kills of the level being played (Scene::Shared); the level's
// grade reads it and starts it again.
struct LevelCombo {
    int best = 0;
};

}  // namespace crossing
