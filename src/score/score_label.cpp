/*
 * Puts scores on screen as floating labels and keeps the level's best combo. Plain scores and
 * combos first look in the scene's shared FloatingLabels for a label to carry on with, add one if
 * there is none, then rewrite its text. Score labels add up their amounts, whereas the combo meter
 * is set to the count passed in.
 */
#include "score/score_label.h"

#include <algorithm>
#include <string>

#include "core/player_texts.h"
#include "platform/fx/floating_labels.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace crossing {

namespace {

// Above a pedestrian's head or a vehicle's roof.
const glm::vec3 kAbove(0.0f, 2.2f, 0.0f);
// Beside the vehicle, above its own score, so the two do not overlap.
const glm::vec3 kBeside(0.0f, 3.4f, 0.0f);
constexpr float kMeterSeconds = 2.5f;
constexpr const char* kComboKind = "combo";

std::string Coloured(const char* colour, const std::string& text) {
    return "<color=" + std::string(colour) + ">" + text + "</color>";
}

std::string Folded(const platform::FloatingLabel& label) {
    std::string text = "+" + std::to_string(label.amount);
    if (label.count > 1) text += texts::kFoldedCount + std::to_string(label.count);
    return text;
}

}  // namespace

void ShowScoreLabel(platform::Scene& scene, glm::vec3 at, int points, const char* colour, bool runner) {
    auto& labels = scene.Shared<platform::FloatingLabels>();
    const double now = scene.time.time;
    const glm::vec3 where = at + kAbove;
    if (runner) {
        // Returns before the folding below, so a runner's score gets a label of its own. The
        // points are printed as passed; kRunnerMultiple is not applied here.
        labels.Add(where, Coloured(colour, "+" + std::to_string(points) + texts::kRunnerLabel), now);
        return;
    }
    platform::FloatingLabel* label = labels.FoldTarget(colour, where, now);
    if (label == nullptr) {
        label = &labels.Add(where, "", now);
        label->kind = colour;
    } else {
        ++label->count;
    }
    // Runs for new and folded labels alike, so three scores of 8 in one fold add up to 24.
    label->amount += points;
    label->text = Coloured(colour, Folded(*label));
}

void ShowComboMeter(platform::Scene& scene, const platform::Object& vehicle, int kills) {
    auto& best = scene.Shared<LevelCombo>().best;
    // A shorter chain leaves the record alone: 3 kills after a best of 5 keep 5.
    best = std::max(best, kills);
    auto& labels = scene.Shared<platform::FloatingLabels>();
    const double now = scene.time.time;
    platform::FloatingLabel* meter = labels.Riding(kComboKind, vehicle.Ref(), now);
    if (meter == nullptr) {
        meter = &labels.Add(kBeside, "", now, 30.0f);
        meter->kind = kComboKind;
        meter->follow = vehicle.Ref();
        meter->following = true;
        meter->lifetime = kMeterSeconds;
    }
    // Setting the birth time again at each kill makes the meter's lifetime count from the latest
    // one.
    meter->born = now;
    meter->count = kills;
    meter->text = Coloured("yellow", texts::kComboMeter + std::to_string(kills));
}

}  // namespace crossing
