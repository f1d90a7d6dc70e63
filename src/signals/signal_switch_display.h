#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/behaviour.h"

namespace crossing {

class SignalControl;

// What a switch's signal shows now.
enum class SwitchLight { Go, Amber, Stop };

struct SwitchFace {
    SwitchLight light = SwitchLight::Stop;
    // Whole seconds left in the current step of the cycle, rounded up.
    int secondsLeft = 0;
    // The player's switch has turned the signal over.
    bool inverted = false;
    // The walkers' last green seconds, on both switches, held or free: the moment to let
    // the walkers run, or to keep them (or the cars) back.
    bool blinking = false;
    // In those seconds, with the walk switch free: the walkers waiting at the kerb run.
    bool walkersRunning = false;
    // Whether the signal would let its side go once the switch is turned over now: held
    // if it is free, let go if it is held.
    bool turnedGo = false;
};

// The face of the pedestrians' or the vehicles' switch for the controller as it stands.
// Vehicles see amber in the step after their own green, unless the switch is held.
SwitchFace FaceOf(const SignalControl& control, bool pedestrians);

// The switch's caption: its name; a shape and a word for the light (so it reads without
// its colour), or on the free walk switch the blinking step's own line, with the seconds
// left; and what holding the switch (or letting it go, while held) would do at this moment,
// naming the runners in the blinking step.
std::string SwitchCaption(const std::string& name, const SwitchFace& face, bool pedestrians);
// The line of the caption that says what turning the switch over would do now.
std::string TurnLine(const SwitchFace& face, bool pedestrians);
// The switch's background: its light's colour, brighter while held; the blinking step
// has a colour of its own on both switches.
glm::vec4 SwitchColour(const SwitchFace& face);

// Shows on its switch what the switch's signal is doing. Display only: it reads the
// controller and writes the switch's own text and image.
class SignalSwitchDisplay : public platform::Behaviour {
public:
    platform::ObjectRef crossroad;
    bool pedestrians = true;
    // The switch's own caption, kept as its first line.
    std::string name;

    void Start() override;
    void Update(float dt) override;
};

}  // namespace crossing
