#include "signals/signal_switch_display.h"

#include <cmath>

#include "core/player_texts.h"
#include "platform/runtime/object.h"
#include "platform/ui/text.h"
#include "signals/signal_control.h"

namespace crossing {

namespace {

struct LightLook {
    const char* words;
    const char* markup;
    glm::vec4 background;
};

// A triangle to go, a diamond to wait, a square to stop.
LightLook LookOf(SwitchLight light) {
    switch (light) {
        case SwitchLight::Go: return {texts::kSwitchGo, "#8CFFA8", {0.08f, 0.42f, 0.2f, 0.92f}};
        case SwitchLight::Amber: return {texts::kSwitchWait, "#FFD35A", {0.5f, 0.36f, 0.05f, 0.92f}};
        case SwitchLight::Stop: break;
    }
    return {texts::kSwitchStop, "#FF8A80", {0.5f, 0.1f, 0.1f, 0.92f}};
}

}  // namespace

SwitchFace FaceOf(const SignalControl& control, bool pedestrians) {
    const int step = control.state;
    if (step < 0 || step >= SignalControl::kSteps) return {};
    const int mode = pedestrians ? control.pedeMode : control.vehicleMode;
    const auto& go = pedestrians ? control.pedestrianGo : control.vehicleGo;
    SwitchFace face;
    face.inverted = mode == SignalControl::kInverted;
    face.secondsLeft = std::max(0, static_cast<int>(std::ceil(control.waitingTime[step] - control.timer)));
    const int before = (step + SignalControl::kSteps - 1) % SignalControl::kSteps;
    if (go[mode][step])
        face.light = SwitchLight::Go;
    else if (!pedestrians && !face.inverted && go[mode][before])
        face.light = SwitchLight::Amber;
    return face;
}

std::string SwitchCaption(const std::string& name, const SwitchFace& face) {
    const LightLook look = LookOf(face.light);
    std::string caption = name + "\n<color=" + look.markup + ">" + look.words + "</color>  " +
                          std::to_string(face.secondsLeft) + "s";
    if (face.inverted) caption += "\n<color=yellow>HELD</color>";
    return caption;
}

glm::vec4 SwitchColour(const SwitchFace& face) {
    const glm::vec4 c = LookOf(face.light).background;
    return face.inverted ? glm::vec4(glm::min(glm::vec3(c) * 1.35f, glm::vec3(1.0f)), 1.0f) : c;
}

void SignalSwitchDisplay::Start() {
    if (const auto* text = GetObject().GetComponent<platform::Text>(); text != nullptr && name.empty()) name = text->text;
}

void SignalSwitchDisplay::Update(float) {
    const auto* control = platform::ComponentOf<SignalControl>(crossroad);
    if (control == nullptr) return;
    const SwitchFace face = FaceOf(*control, pedestrians);
    if (auto* text = GetObject().GetComponent<platform::Text>()) text->text = SwitchCaption(name, face);
    if (auto* image = GetObject().GetComponent<platform::Image>()) image->color = SwitchColour(face);
}

}  // namespace crossing
