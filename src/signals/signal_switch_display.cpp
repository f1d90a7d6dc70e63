/*
 * Turns the crossroads controller's current step into the caption and background of a switch,
 * refreshed every frame. FaceOf reduces the controller to a SwitchFace, and the caption and colour
 * functions work from that face without looking at the controller. The blink's dimming is added
 * last, in Update, because it depends on scene time and not on the face. Start has to take the
 * switch's name before the first Update writes over the text it comes from.
 */
#include "signals/signal_switch_display.h"

#include <cmath>

#include "core/player_texts.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"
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

constexpr const char* kBlinkMarkup = "#7CF4FF";
// Dark enough that the blink's own light text reads on it, held (brighter) or not.
const glm::vec4 kBlinkBackground(0.02f, 0.22f, 0.3f, 0.95f);
// The switch pulses with the lamps in the blinking step.
constexpr double kBlinkPeriod = 0.5;

}  // namespace

SwitchFace FaceOf(const SignalControl& control, bool pedestrians) {
    const int step = control.state;
    // Checked before the step indexes the tables; a step out of range gives the default face, stop
    // with 0 seconds.
    if (step < 0 || step >= SignalControl::kSteps) return {};
    const int mode = pedestrians ? control.pedeMode : control.vehicleMode;
    const auto& go = pedestrians ? control.pedestrianGo : control.vehicleGo;
    SwitchFace face;
    face.inverted = mode == SignalControl::kInverted;
    // With 5 s of waiting and the timer at 3.2, the 1.8 s left show as 2; a timer past the end
    // shows 0.
    face.secondsLeft = std::max(0, static_cast<int>(std::ceil(control.waitingTime[step] - control.timer)));
    // The modes are 0 and 1, so 1 - mode picks the other table.
    face.turnedGo = go[1 - mode][step];
    face.blinking = step == SignalControl::kPedestrianHurryStep;
    face.walkersRunning = face.blinking && control.pedeMode == SignalControl::kNormal;
    // Adding kSteps - 1 keeps the remainder from going negative: step 0 gives 5.
    const int before = (step + SignalControl::kSteps - 1) % SignalControl::kSteps;
    if (go[mode][step])
        face.light = SwitchLight::Go;
    else if (!pedestrians && !face.inverted && go[mode][before])
        face.light = SwitchLight::Amber;
    return face;
}

std::string TurnLine(const SwitchFace& face, bool pedestrians) {
    // The text tables are indexed by side, 0 for walkers and 1 for vehicles, then by whether
    // turning the switch over gives go.
    const int side = pedestrians ? 0 : 1, go = face.turnedGo ? 1 : 0;
    // In the blink, letting the walkers go and sending the cars at the runners are what pays.
    const char* runners = nullptr;
    if (pedestrians && face.blinking && face.inverted) runners = texts::kBlinkReleaseWalkers;
    if (!pedestrians && face.walkersRunning && !face.inverted) runners = texts::kBlinkHoldCars;
    if (runners != nullptr) return std::string("<color=") + kBlinkMarkup + ">" + runners + "</color>";
    if (face.inverted) return std::string("<color=yellow>") + texts::kRelease[side][go] + "</color>";
    return texts::kHold[side][go];
}

std::string SwitchCaption(const std::string& name, const SwitchFace& face, bool pedestrians) {
    const LightLook look = LookOf(face.light);
    const std::string light = pedestrians && face.walkersRunning
                                  ? std::string("<color=") + kBlinkMarkup + ">" + texts::kSwitchBlink + "</color>"
                                  : std::string("<color=") + look.markup + ">" + look.words + "</color>";
    return name + "\n" + light + "  " + std::to_string(face.secondsLeft) + "s\n" + TurnLine(face, pedestrians);
}

glm::vec4 SwitchColour(const SwitchFace& face) {
    const glm::vec4 c = face.blinking ? kBlinkBackground : LookOf(face.light).background;
    // Holding lifts a green of 0.42 to 0.567 and makes the background opaque; the minimum keeps a
    // brighter colour from passing 1.
    return face.inverted ? glm::vec4(glm::min(glm::vec3(c) * 1.35f, glm::vec3(1.0f)), 1.0f) : c;
}

void SignalSwitchDisplay::Start() {
    // A name set beforehand wins over the text.
    if (const auto* text = GetObject().GetComponent<platform::Text>(); text != nullptr && name.empty())
        name = text->text;
}

void SignalSwitchDisplay::Update(float) {
    const auto* control = platform::ComponentOf<SignalControl>(crossroad);
    if (control == nullptr) return;
    const SwitchFace face = FaceOf(*control, pedestrians);
    if (auto* text = GetObject().GetComponent<platform::Text>()) text->text = SwitchCaption(name, face, pedestrians);
    if (auto* image = GetObject().GetComponent<platform::Image>()) {
        glm::vec4 colour = SwitchColour(face);
        // Full for the first 0.25 s of each half second, dimmed for the rest: at 10.3 s the
        // remainder of 0.3 is dim.
        const bool dim = face.blinking && std::fmod(GetScene().time.time, kBlinkPeriod) >= kBlinkPeriod * 0.5;
        if (dim) colour = glm::vec4(glm::vec3(colour) * 0.6f, colour.a);
        image->color = colour;
    }
}

}  // namespace crossing
