/*
 * Chooses a quality level for a machine that has none stored. Start makes a first guess from the
 * device name, then Update counts frames on the title screen and lowers the level through Config
 * until the rate holds, the level is 0 or a game starts. Each lowering starts a fresh measurement.
 */
#include "settings/first_run_quality.h"

#include <algorithm>
#include <cctype>

#include "core/game_context.h"
#include "core/scene_names.h"
#include "platform/prefs/preference_store.h"
#include "settings/config.h"
#include "settings/config_settings.h"

namespace crossing {

bool IsSoftwareRenderer(const std::string& deviceName) {
    std::string lower = deviceName;
    // Taken as unsigned char because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader"})
        if (lower.find(software) != std::string::npos) return true;
    return false;
}

int QualityThatHolds(int level, float measured) {
    level = platform::QualitySettings::Clamped(level);
    // At level 3 measuring 25, level 2 is predicted at 25 / 46 * 60, about 32.6, and is returned.
    // Measuring 20 predicts 26 for levels 2 and 1, so the result is 0.
    const float cost = 1.0f / kSlowRendererRates[static_cast<std::size_t>(level)];
    for (int lower = level - 1; lower > 0; --lower)
        if (measured * cost * kSlowRendererRates[static_cast<std::size_t>(lower)] >= kHeldFramesPerSecond) return lower;
    return 0;
}

void FirstRunQuality::Start() {
    const std::string& device = GetScene().Shared<DrawingDevice>().name;
    if (device.empty() || GetScene().Shared<platform::PreferenceStore>().HasKey(kGraphicsKey)) return;
    // Never raises the level: from 3 it goes to 2, the last rate above 52.5.
    if (IsSoftwareRenderer(device)) Keep(std::min(Game(*this).graphicsQuality, SoftwareRendererQuality()));
    BeginMeasuring();
}

void FirstRunQuality::Update(float) {
    if (!measuring) return;
    // Once a game starts, the person has the panel.
    if (Game(*this).state != GameState::TITLE) {
        measuring = false;
        return;
    }
    const double now = GetScene().time.unscaledTime;
    if (now < settleUntil) {
        // Moves along until settling ends, so counting starts from the last uncounted frame.
        countedFrom = now;
        return;
    }
    ++framesCounted;
    const double counted = now - countedFrom;
    if (counted < kMeasuredSeconds) return;
    const float rate = static_cast<float>(framesCounted / counted);
    const int level = Game(*this).graphicsQuality;
    if (rate >= kHeldFramesPerSecond || level <= 0) {
        measuring = false;
        return;
    }
    Keep(QualityThatHolds(level, rate));
    BeginMeasuring();
}

void FirstRunQuality::Keep(int level) {
    if (Config* config = FindComponent<Config>(names::kPanelConfig)) config->KeepMachineQuality(level);
}

void FirstRunQuality::BeginMeasuring() {
    measuring = true;
    settleUntil = GetScene().time.unscaledTime + kSettleSeconds;
    framesCounted = 0;
}

}  // namespace crossing
