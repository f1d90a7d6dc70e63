/*
 * Works out which lamps a signal head shows for a step of the light cycle and adds the head to a
 * draw list as simple primitives. The kind, from the head's name or facing, picks the housings;
 * the step and one inversion flag per side pick the lit lamps. Housings stack downwards from the
 * top, vehicles' first, and share one frame that is raised, turned and tilted. The pole is placed
 * apart from that frame. Nothing is kept between calls: blinking comes from the time passed in.
 */
#include "looks/signal_head.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/object.h"

namespace crossing {

using platform::DrawList;
using platform::Object;
using platform::Primitive;

namespace {

// Length of both tables below, so a step must pass InCycle before it is used as an index.
constexpr int kSteps = 6;
// Steps in which the cycle, not inverted, lets each side go.
constexpr bool kPedestriansGo[kSteps] = {true, true, false, false, false, false};
constexpr bool kVehiclesGo[kSteps] = {false, false, false, true, false, false};
// Steps 0 and 1 are the walkers' green, so 1 is the one that blinks.
constexpr int kPedestrianLastGreen = 1;
// The step right after the vehicles' only green one, 3.
constexpr int kVehicleAmber = 4;

const glm::vec3 kRed(1.0f, 0.12f, 0.08f);
const glm::vec3 kAmber(1.0f, 0.68f, 0.08f);
const glm::vec3 kGreen(0.2f, 1.0f, 0.45f);
// The walkers' last green seconds have a colour of their own, as their switch does.
const glm::vec3 kBlink(0.35f, 0.92f, 1.0f);
// The vehicles' heads stand on a board with a light rim, the walkers' heads do not.
const glm::vec3 kBoard(0.05f, 0.05f, 0.05f);
const glm::vec3 kRim(0.95f, 0.82f, 0.2f);
const glm::vec3 kHousing(0.11f, 0.13f, 0.12f);
const glm::vec3 kPole(0.42f, 0.44f, 0.45f);
// Drawn larger than life, so the lamps read from the orbiting camera at its default zoom.
constexpr float kHeadScale = 2.8f;
// A head tips back towards a viewer above it by up to this, so its lamps face the camera.
constexpr float kMostTilt = 35.0f;
// The lowest a head's underside hangs, so pedestrians pass below it.
constexpr float kHeadClearance = 1.2f;

bool InCycle(int state) { return state >= 0 && state < kSteps; }

// Only the name is lowered, so the words must be given in lower case. They match anywhere in the
// name, even inside a longer word. The unsigned char matters because tolower is undefined for
// negative values.
bool NameSays(const Object& head, std::initializer_list<const char*> words) {
    std::string lower = head.name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return lower.find(w) != std::string::npos; });
}

// Places a thin unit cube on the face. The turn comes after the move, so a piece spins about its
// own centre, and the scale is applied to the cube first, so it stays a rectangle.
glm::mat4 Piece(const glm::mat4& face, glm::vec2 at, glm::vec2 size, float degrees = 0.0f) {
    glm::mat4 m = glm::translate(face, {at.x, at.y, 0.0f});
    if (degrees != 0.0f) m = glm::rotate(m, glm::radians(degrees), {0, 0, 1});
    return glm::scale(m, {size.x, size.y, 0.02f});
}

enum class Shape { Standing, Walking, Running, Round };

// Builds a figure from flat strokes. Positive degrees swing a stroke's lower end towards +x: the
// walking leg at x 0.03, 0.1 long and turned by 28, has its foot near 0.053 and its hip near
// 0.007. Round adds nothing, leaving the bare disc.
void AddShape(DrawList& list, const glm::mat4& face, Shape shape, glm::vec3 colour, float glow) {
    auto add = [&](glm::vec2 at, glm::vec2 size, float degrees = 0.0f) {
        list.Add(Primitive::Cube, Piece(face, at, size, degrees), colour, glow);
    };
    switch (shape) {
        case Shape::Standing:
            add({0, 0.092f}, {0.05f, 0.05f});
            add({0, 0.02f}, {0.085f, 0.09f});
            add({-0.018f, -0.07f}, {0.03f, 0.09f});
            add({0.018f, -0.07f}, {0.03f, 0.09f});
            break;
        case Shape::Walking:
            add({0.012f, 0.092f}, {0.05f, 0.05f});
            add({0.004f, 0.022f}, {0.05f, 0.09f}, -8.0f);
            add({0.03f, -0.07f}, {0.03f, 0.1f}, 28.0f);
            add({-0.03f, -0.07f}, {0.03f, 0.1f}, -28.0f);
            add({0.042f, 0.02f}, {0.025f, 0.075f}, 40.0f);
            add({-0.036f, 0.02f}, {0.025f, 0.075f}, -40.0f);
            break;
        case Shape::Running:
            add({0.03f, 0.095f}, {0.05f, 0.05f});
            add({0.012f, 0.025f}, {0.05f, 0.09f}, -22.0f);
            add({0.05f, -0.07f}, {0.03f, 0.11f}, 48.0f);
            add({-0.04f, -0.07f}, {0.03f, 0.11f}, -48.0f);
            add({0.06f, 0.03f}, {0.025f, 0.08f}, 70.0f);
            add({-0.04f, 0.01f}, {0.025f, 0.08f}, -60.0f);
            break;
        case Shape::Round: break;
    }
}

// One lamp: a dark disc, or when lit a glowing one with a halo around it, with its shape on it.
void AddLamp(DrawList& list, const glm::mat4& housing, float y, float depth, glm::vec3 colour, bool lit, Shape shape) {
    // The housing is centred on its own origin, so half the depth reaches its front face.
    const glm::mat4 disc = glm::translate(housing, {0.0f, y, depth * 0.5f});
    // A cylinder stands along y; the quarter turn lays its axis along z so that its round end
    // faces out.
    list.Add(Primitive::Cylinder, glm::scale(glm::rotate(disc, glm::radians(90.0f), {1, 0, 0}), {0.32f, 0.03f, 0.32f}),
             lit ? colour * 0.55f : glm::vec3(0.03f), lit ? 1.0f : 0.0f);
    if (lit)
        list.Add(Primitive::Sphere, glm::scale(glm::translate(disc, {0.0f, 0.0f, 0.05f}), {0.62f, 0.62f, 0.04f}),
                 glm::vec4(colour, 0.32f), 1.0f);
    // The walkers' figures fill their lamp, so they read from afar.
    const glm::mat4 face = glm::scale(glm::translate(disc, {0.0f, 0.0f, 0.022f}), glm::vec3(1.35f, 1.35f, 1.0f));
    // An unlit figure keeps a faint trace of its colour, so it can still be made out on the dark
    // disc.
    AddShape(list, face, shape, lit ? colour : colour * 0.16f, lit ? 1.0f : 0.1f);
    // The visor shades the lamp from above.
    list.Add(Primitive::Cube,
             glm::scale(glm::translate(housing, {0.0f, y + 0.18f, depth * 0.5f + 0.08f}), {0.36f, 0.02f, 0.16f}),
             kHousing);
}

}  // namespace

SignalHeadKind HeadKindOf(const Object& head) {
    const bool pedestrian = NameSays(head, {"pede", "walk", "person"});
    const bool vehicle = NameSays(head, {"car", "vehicle"});
    // Exactly one kind named settles it; a name with words of both gets both housings.
    if (pedestrian != vehicle) return pedestrian ? SignalHeadKind::Pedestrian : SignalHeadKind::Vehicle;
    if (pedestrian && vehicle) return SignalHeadKind::Both;
    // With no help from the name, the larger horizontal part of the facing decides. The 0.1 margin
    // keeps near-diagonal heads from being forced to one side: (0.7, 0, 0.7) gives Both.
    const glm::vec3 facing = head.transform.Forward();
    if (std::abs(facing.x) > std::abs(facing.z) + 0.1f) return SignalHeadKind::Vehicle;
    if (std::abs(facing.z) > std::abs(facing.x) + 0.1f) return SignalHeadKind::Pedestrian;
    return SignalHeadKind::Both;
}

PedestrianLamps PedestrianLampsFor(int state, bool inverted) {
    // A step outside the cycle shows steady red, whatever the switch says.
    if (!InCycle(state)) return {};
    PedestrianLamps lamps;
    // The inequality flips the table when inverted: steps 0 and 1 turn red, and 2 to 5 turn green.
    lamps.green = kPedestriansGo[state] != inverted;
    // The player's switch changes the lights at once; only the cycle's own end blinks.
    lamps.blinking = lamps.green && !inverted && state == kPedestrianLastGreen;
    return lamps;
}

VehicleLamp VehicleLampFor(int state, bool inverted) {
    if (!InCycle(state)) return VehicleLamp::Red;
    // Inverted, step 3 is red and the other steps are green, so step 4 returns here and amber
    // shows only in the plain cycle.
    if (kVehiclesGo[state] != inverted) return VehicleLamp::Green;
    if (!inverted && state == kVehicleAmber) return VehicleLamp::Amber;
    return VehicleLamp::Red;
}

void AddSignalHead(DrawList& list, const Object& head, SignalHeadKind kind, SignalParameters p, double time,
                   std::optional<glm::vec3> viewer) {
    const bool pedestrians = kind != SignalHeadKind::Vehicle;
    const bool vehicles = kind != SignalHeadKind::Pedestrian;
    // Sizes are in the head's own units, before kHeadScale: the vehicles' housing of 1.2 comes out
    // 3.36 tall.
    const float pedestrianHeight = 0.84f, vehicleHeight = 1.2f, depth = 0.24f;
    const float top = vehicles ? vehicleHeight * 0.5f : pedestrianHeight * 0.5f;
    float bottom = top;
    // Lower edge of the stack relative to the head's position: -0.6 for vehicles, -0.42 for
    // pedestrians, -1.44 for both.
    const float underside = top - (vehicles ? vehicleHeight : 0.0f) - (pedestrians ? pedestrianHeight : 0.0f);

    const glm::vec3 position = head.transform.Position();
    // A head for both at height 3 would reach down to 3 - 1.44 * 2.8 = -1.03, so it is raised by
    // 2.23 to hang at 1.2.
    const float raise = std::max(0.0f, kHeadClearance - (position.y + underside * kHeadScale));
    // Turned to the viewer about the pole, so the lamps are never seen edge-on.
    glm::vec3 facing = head.transform.Forward();
    // A viewer almost straight above or below gives no steady direction, so the head's own facing
    // is kept.
    if (viewer && glm::length(glm::vec2(viewer->x - position.x, viewer->z - position.z)) > 0.5f)
        facing = *viewer - position;
    // Angle from +z about y: facing +x gives 90 degrees, which turns the lamps' +z side onto +x.
    const float yaw = std::atan2(facing.x, facing.z);
    float tilt = 0.0f;
    if (viewer) {
        const glm::vec3 to = *viewer - position;
        // A viewer below the head gives no tilt; one 10 above and 10 away would need 45 degrees
        // and is held to 35.
        tilt = std::min(glm::radians(kMostTilt), std::max(0.0f, std::atan2(to.y, glm::length(glm::vec2(to.x, to.z)))));
    }
    // Applied to a point from the inside out: scale, tilt, yaw, then move. The negative tilt lifts
    // the +z side upwards, and the raise stays in world units because it lies outside the scale.
    const glm::mat4 base = glm::scale(
        glm::rotate(
            glm::rotate(glm::translate(glm::mat4(1.0f), position + glm::vec3(0.0f, raise, 0.0f)), yaw, {0, 1, 0}),
            -tilt, {1, 0, 0}),
        glm::vec3(kHeadScale));

    if (vehicles) {
        const glm::mat4 housing = glm::translate(base, {0.0f, top - vehicleHeight * 0.5f, 0.0f});
        list.Add(Primitive::Cube, glm::scale(housing, {0.42f, vehicleHeight, depth}), kHousing);
        // Larger than the board by 0.03 on each edge but thinner, so the board covers it except
        // for a narrow border.
        list.Add(Primitive::Cube,
                 glm::scale(glm::translate(housing, {0.0f, 0.0f, -0.01f}), {0.66f, vehicleHeight + 0.2f, depth * 0.6f}),
                 kRim);
        list.Add(Primitive::Cube,
                 glm::scale(glm::translate(housing, {0.0f, 0.0f, 0.0f}), {0.6f, vehicleHeight + 0.14f, depth * 0.8f}),
                 kBoard);
        const VehicleLamp lit = VehicleLampFor(p.state, p.vehicle);
        AddLamp(list, housing, 0.38f, depth, kRed, lit == VehicleLamp::Red, Shape::Round);
        AddLamp(list, housing, 0.0f, depth, kAmber, lit == VehicleLamp::Amber, Shape::Round);
        AddLamp(list, housing, -0.38f, depth, kGreen, lit == VehicleLamp::Green, Shape::Round);
        bottom -= vehicleHeight;
    }
    if (pedestrians) {
        // Hangs from whatever the vehicles' block left in bottom, so that block must come first:
        // for both kinds the centre is at -0.6 - 0.42 = -1.02.
        const glm::mat4 housing = glm::translate(base, {0.0f, bottom - pedestrianHeight * 0.5f, 0.0f});
        list.Add(Primitive::Cube, glm::scale(housing, {0.42f, pedestrianHeight, depth}), kHousing);
        const PedestrianLamps lamps = PedestrianLampsFor(p.state, p.pede);
        // Dark for the second half of each half second: at time 10.3 the remainder is 0.3, so the
        // lamp is off. Red stays off too, as it follows green and not the blink.
        const bool blinkOff = lamps.blinking && std::fmod(time, 0.5) >= 0.25;
        AddLamp(list, housing, 0.2f, depth, kRed, !lamps.green, Shape::Standing);
        AddLamp(list, housing, -0.2f, depth, lamps.blinking ? kBlink : kGreen, lamps.green && !blinkOff,
                lamps.blinking ? Shape::Running : Shape::Walking);
        bottom -= pedestrianHeight;
    }

    // The pole is built in world space, so it stays upright while the head tilts. It is centred at
    // half its height to stand on y = 0: a vehicles' head at height 3 gives a pole 1.32 tall.
    const float poleTop = position.y + raise + bottom * kHeadScale;
    if (poleTop > 0.05f)
        list.Add(Primitive::Cylinder,
                 glm::scale(glm::translate(glm::mat4(1.0f), {position.x, poleTop * 0.5f, position.z}),
                            {0.12f, poleTop, 0.12f}),
                 kPole);
}

}  // namespace crossing
