/*
 * Turns a pedestrian's name and walk pose into coloured primitives in a draw list. A name is first
 * resolved to an entry in a fixed table of looks; the caller then passes that look, with a height,
 * a build and a pose, to the figure builder, which hangs limbs, head, hat and bag on one leaning
 * body frame. Loose body parts skip the figure and take just a colour from the same look. The
 * table is the sole shared state: it is made on first use and constant from then on, so references
 * into it stay valid.
 */
#include "looks/pedestrian_figure.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "core/walker_build.h"
#include "looks/look_index.h"

namespace crossing {

using platform::DrawList;
using platform::Primitive;

namespace {

using Hat = PedestrianLook::Hat;
using Bag = PedestrianLook::Bag;

// Splits 0xRRGGBB into channels from 0 to 1: 0x1e1a18 gives 30/255, 26/255 and 24/255, about
// (0.12, 0.10, 0.09).
constexpr glm::vec3 Rgb(unsigned hex) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f};
}

// Height and build come from the walker code under the same name, so the table rows hold just
// colours and accessories. A colour of 0 beside Hat::None or Bag::None is a filler that is never
// drawn.
PedestrianLook Look(const char* name, unsigned skin, unsigned hair, unsigned top, unsigned bottom, Hat hat,
                    unsigned hatColour, Bag bag, unsigned bagColour, bool skirt, bool longHair) {
    PedestrianLook l;
    l.name = name;
    const walker::KindBuild build = walker::KindBuildOf(name);
    l.height = build.height;
    l.build = build.build;
    l.skin = Rgb(skin);
    l.hair = Rgb(hair);
    l.top = Rgb(top);
    l.bottom = Rgb(bottom);
    l.shoes = Rgb(0x1e1a18);
    l.hat = hat;
    l.hatColour = Rgb(hatColour);
    l.bag = bag;
    l.bagColour = Rgb(bagColour);
    l.skirt = skirt;
    l.longHair = longHair;
    return l;
}

// The order of the rows matters: a name that matches no kind but holds the number 12 gets index
// 11, the Nurse. The names must equal the template names letter for letter. A list shorter than
// kPedestrianLooks would still compile and end in default looks.
std::array<PedestrianLook, kPedestrianLooks> MakeLooks() {
    // Shared skin tones. Sumo passes one as its top as well, which leaves chest and arms bare.
    constexpr unsigned light = 0xf1c7a8, mid = 0xd9a07a, tan = 0xb47a52, dark = 0x7a4e33;
    return {{
        Look("Man", light, 0x1b1410, 0x5c6470, 0x2f4f7a, Hat::None, 0, Bag::None, 0, false, false),
        Look("Woman", light, 0x0e0c0c, 0xc62a30, 0x1a1a1a, Hat::None, 0, Bag::Handbag, 0x2a2a2a, true, true),
        Look("Boy", tan, 0x1a120c, 0x3aa545, 0x2f5fb5, Hat::Cap, 0xd8352a, Bag::None, 0, false, false),
        Look("Girl", light, 0x2e1e14, 0xf08cb4, 0x1f2d5a, Hat::None, 0, Bag::Backpack, 0xc8302c, true, true),
        Look("Student", light, 0x6b4424, 0x6a3a9c, 0x3d5a86, Hat::None, 0, Bag::Backpack, 0x707476, false, false),
        Look("OfficeLady", light, 0xe8c870, 0x1d2b4f, 0x1d2b4f, Hat::None, 0, Bag::Briefcase, 0x151515, true, true),
        Look("Salaryman", light, 0x1b1410, 0x4b505c, 0x24252b, Hat::None, 0, Bag::Briefcase, 0x5a3a1e, false, false),
        Look("Grandpa", mid, 0xb8b8b8, 0x7a5234, 0xc9b48a, Hat::Brim, 0x5c5c5c, Bag::None, 0, false, false),
        Look("Grandma", light, 0xe9e9e9, 0xb59ad6, 0x6d6d74, Hat::None, 0, Bag::Handbag, 0x6b2f2f, true, false),
        Look("Jogger", dark, 0x0c0a08, 0xf2d21c, 0x161616, Hat::Cap, 0xf4f4f4, Bag::None, 0, false, false),
        Look("Tourist", light, 0xc89a4a, 0x1fa5a0, 0xc2ad7c, Hat::Brim, 0xe6cf8a, Bag::Backpack, 0x3a6b32, false,
             false),
        Look("Nurse", mid, 0x3a2414, 0xf7f7f7, 0xf0f0f0, Hat::Cap, 0xffffff, Bag::None, 0, true, true),
        Look("Cook", light, 0x1a1410, 0xfafafa, 0x5a5a5a, Hat::ChefHat, 0xffffff, Bag::None, 0, false, false),
        Look("Postman", mid, 0x2c1c10, 0x3a62b8, 0x263c70, Hat::Cap, 0x1a2a52, Bag::Handbag, 0x7b4a22, false, false),
        Look("Painter", light, 0x2a2020, 0xd6a520, 0xf2f0e6, Hat::Beanie, 0x111111, Bag::None, 0, false, true),
        Look("Doctor", light, 0x3a2a1c, 0xf4f6f6, 0x3a5f8a, Hat::None, 0, Bag::Briefcase, 0x3a2410, false, false),
        Look("Fireman", mid, 0x2a1d12, 0x8a6a2a, 0x5a4a22, Hat::HardHat, 0xd62a1a, Bag::None, 0, false, false),
        Look("Policeman", mid, 0x140f0c, 0x1b2a4a, 0x15203a, Hat::Cap, 0x101a30, Bag::None, 0, false, false),
        Look("Sumo", mid, 0x0a0a0a, mid, 0xf5f5f5, Hat::None, 0, Bag::None, 0, false, false),
        Look("Idol", light, 0x2a1208, 0xff5fa8, 0xffffff, Hat::None, 0, Bag::None, 0, true, true),
        // The rare kinds.
        Look("Ninja", light, 0x0a0a0a, 0x121214, 0x121214, Hat::Beanie, 0x121214, Bag::None, 0, false, false),
        Look("Samurai", light, 0x0a0a0a, 0x24345c, 0x6a6a70, Hat::None, 0, Bag::None, 0, true, false),
        Look("Clown", 0xfff0f0, 0xff6a00, 0xe0209a, 0xffe21a, Hat::TopHat, 0x20a0e0, Bag::None, 0, false, false),
        Look("Robot", 0xb8bcc4, 0xb8bcc4, 0x9aa0a8, 0x6a7078, Hat::Helmet, 0xc8ccd4, Bag::None, 0, false, false),
        Look("Alien", 0x7ad04a, 0x7ad04a, 0xc0c8d0, 0x8890a0, Hat::None, 0, Bag::None, 0, false, false),
    }};
}

// Places a unit primitive: `size` is the full extent, and the scale is applied before the shift,
// so it does not stretch `centre`.
glm::mat4 Box(const glm::mat4& frame, glm::vec3 centre, glm::vec3 size) {
    return glm::scale(glm::translate(frame, centre), size);
}

// Ignores the case of `name` but not of `word`, which must be given in lower case. The lambda
// takes unsigned char because std::tolower is undefined for negative values.
bool Has(std::string_view name, const char* word) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}

// Sizes are shares of the figure's height h, set around a head whose top is at 0.965 h. Hats may
// rise above h: the top hat and the chef's hat both end at 1.11 h. `f` is the body frame, so a hat
// bobs and leans with its wearer.
void AddHat(DrawList& list, const glm::mat4& f, const PedestrianLook& look, float h) {
    const glm::vec3 c = look.hatColour;
    switch (look.hat) {
        case Hat::None: break;
        case Hat::Cap:
            list.Add(Primitive::Cylinder, Box(f, {0, 0.955f * h, 0}, {0.162f * h, 0.045f * h, 0.162f * h}), c);
            list.Add(Primitive::Cube, Box(f, {0, 0.94f * h, 0.09f * h}, {0.12f * h, 0.012f * h, 0.08f * h}), c);
            break;
        case Hat::Brim:
            list.Add(Primitive::Cylinder, Box(f, {0, 0.945f * h, 0}, {0.3f * h, 0.014f * h, 0.3f * h}), c);
            list.Add(Primitive::Cylinder, Box(f, {0, 0.98f * h, 0}, {0.16f * h, 0.07f * h, 0.16f * h}), c);
            break;
        case Hat::HardHat:
            list.Add(Primitive::Sphere, Box(f, {0, 0.94f * h, 0}, {0.18f * h, 0.13f * h, 0.19f * h}), c);
            list.Add(Primitive::Cylinder, Box(f, {0, 0.93f * h, 0.01f * h}, {0.21f * h, 0.01f * h, 0.22f * h}), c);
            break;
        case Hat::Beanie:
            list.Add(Primitive::Sphere, Box(f, {0, 0.935f * h, -0.004f * h}, {0.166f * h, 0.13f * h, 0.166f * h}), c);
            break;
        case Hat::TopHat:
            list.Add(Primitive::Cylinder, Box(f, {0, 0.947f * h, 0}, {0.25f * h, 0.012f * h, 0.25f * h}), c);
            list.Add(Primitive::Cylinder, Box(f, {0, 1.03f * h, 0}, {0.14f * h, 0.16f * h, 0.14f * h}), c);
            break;
        case Hat::ChefHat:
            list.Add(Primitive::Cylinder, Box(f, {0, 0.985f * h, 0}, {0.15f * h, 0.09f * h, 0.15f * h}), c);
            list.Add(Primitive::Sphere, Box(f, {0, 1.05f * h, 0}, {0.2f * h, 0.12f * h, 0.2f * h}), c);
            break;
        case Hat::Helmet:
            // Wide enough to enclose the whole head, which is why the figure leaves out the hair
            // under a helmet. The visor below glows faintly through its emissive value of 0.3.
            list.Add(Primitive::Sphere, Box(f, {0, 0.89f * h, 0}, {0.25f * h, 0.25f * h, 0.25f * h}), c);
            list.Add(Primitive::Cube, Box(f, {0, 0.89f * h, 0.105f * h}, {0.15f * h, 0.08f * h, 0.04f * h}),
                     glm::vec3(0.2f, 0.25f, 0.35f), 0.3f);
            break;
    }
}

}  // namespace

const std::array<PedestrianLook, kPedestrianLooks>& PedestrianLooks() {
    static const std::array<PedestrianLook, kPedestrianLooks> looks = MakeLooks();
    return looks;
}

// Strips the copy suffix, then a body suffix, and looks for an exact match, so a copy of
// "ManRagdoll" becomes "ManRagdoll", then "Man".
const PedestrianLook& PedestrianLookFor(std::string_view name) {
    std::string_view base = TemplateName(name);
    // The strict size test keeps a name that is nothing but "Body" from shrinking to an empty one.
    for (std::string_view body : {"Ragdoll", "Body"})
        if (base.size() > body.size() && base.substr(base.size() - body.size()) == body)
            base.remove_suffix(body.size());
    for (const PedestrianLook& look : PedestrianLooks())
        if (base == look.name) return look;
    // Uses the full name, not the stripped one. The array access is unchecked and relies on
    // LookIndex staying within 0 to 24.
    return PedestrianLooks()[static_cast<std::size_t>(LookIndex(name, kPedestrianLooks))];
}

void AddPedestrianFigure(DrawList& list, const glm::mat4& feet, const PedestrianLook& look, float height, float build,
                         WalkPose pose) {
    const float h = height;
    const float b = build;
    // Runs from -1 to 1. A stride of 0 gives straight limbs whatever the phase, so a walker that
    // halts needs no phase reset.
    const float swing = std::sin(pose.phase) * std::clamp(pose.stride, 0.0f, 1.0f);
    const float legAngle = glm::radians(34.0f) * swing;
    const float armAngle = glm::radians(30.0f) * swing;
    // A walker bobs a little and leans into a run.
    const float bob = std::abs(std::sin(pose.phase)) * 0.015f * h * pose.stride;
    // The lean turns about the feet and starts above stride 0.6: at stride 1 it is 8 * 0.4 = 3.2
    // degrees towards +z.
    const glm::mat4 body = glm::rotate(glm::translate(feet, {0.0f, bob, 0.0f}),
                                       glm::radians(8.0f) * std::max(pose.stride - 0.6f, 0.0f), glm::vec3(1, 0, 0));

    const float hipY = 0.48f * h;
    const float legLength = 0.46f * h;
    for (int side = -1; side <= 1; side += 2) {
        // The two legs get opposite angles, and the arms below use the reverse signs, so an arm
        // swings against the leg on its own side.
        const float angle = side < 0 ? legAngle : -legAngle;
        const glm::mat4 hip =
            glm::rotate(glm::translate(body, {side * 0.056f * h * b, hipY, 0.0f}), angle, glm::vec3(1, 0, 0));
        // Shifted down by half its length so that the top end stays on the hip while the leg
        // turns.
        list.Add(Primitive::Cube, Box(hip, {0, -legLength * 0.5f, 0}, {0.095f * h * b, legLength, 0.1f * h}),
                 look.bottom);
        list.Add(Primitive::Cube,
                 Box(hip, {0, -legLength + 0.018f * h, 0.025f * h}, {0.1f * h * b, 0.04f * h, 0.16f * h}), look.shoes);
    }

    // Starts 0.03 h below the hips, so the tops of the legs stay covered as they swing.
    const float torsoBottom = hipY - 0.03f * h;
    const float torsoTop = 0.8f * h;
    list.Add(Primitive::Cube,
             Box(body, {0, (torsoBottom + torsoTop) * 0.5f, 0}, {0.3f * h * b, torsoTop - torsoBottom, 0.17f * h * b}),
             look.top);
    if (look.skirt) {
        // The half turn about x puts the cabin shape upside down. It hangs on the body, not on a
        // leg, so it stays still during a step.
        const glm::mat4 skirt =
            glm::rotate(glm::translate(body, {0, hipY - 0.08f * h, 0}), glm::radians(180.0f), glm::vec3(1, 0, 0));
        list.Add(Primitive::Cabin, glm::scale(skirt, {0.34f * h * b, 0.24f * h, 0.24f * h * b}), look.bottom);
    }

    // Half the torso's width plus 0.04 h. An arm is 0.075 h wide, so it clears the torso by 0.0025
    // h at every build.
    const float shoulderX = 0.15f * h * b + 0.04f * h;
    const float armLength = 0.36f * h;
    glm::mat4 rightHand(1.0f);
    for (int side = -1; side <= 1; side += 2) {
        const float angle = side < 0 ? -armAngle : armAngle;
        const glm::mat4 shoulder =
            glm::rotate(glm::translate(body, {side * shoulderX, 0.78f * h, 0.0f}), angle, glm::vec3(1, 0, 0));
        // The sleeve takes the upper 84% of the arm and the hand the last 16%, meeting without a
        // gap.
        list.Add(Primitive::Cube,
                 Box(shoulder, {0, -armLength * 0.42f, 0}, {0.075f * h, armLength * 0.84f, 0.085f * h}), look.top);
        list.Add(Primitive::Cube, Box(shoulder, {0, -armLength * 0.92f, 0}, {0.065f * h, armLength * 0.16f, 0.07f * h}),
                 look.skin);
        // The end of the arm on the +x side, swing included, so a carried bag moves with it.
        if (side > 0) rightHand = glm::translate(shoulder, {0, -armLength, 0});
    }

    list.Add(Primitive::Cube, Box(body, {0, 0.815f * h, 0}, {0.07f * h, 0.04f * h, 0.07f * h}), look.skin);
    list.Add(Primitive::Sphere, Box(body, {0, 0.885f * h, 0.008f * h}, {0.15f * h, 0.16f * h, 0.15f * h}), look.skin);
    if (look.hat != Hat::Helmet) {
        // A little larger than the head but set back: its front is at 0.064 h and the head's at
        // 0.083 h, so the face shows.
        list.Add(Primitive::Sphere, Box(body, {0, 0.905f * h, -0.012f * h}, {0.158f * h, 0.13f * h, 0.152f * h}),
                 look.hair);
        if (look.longHair)
            list.Add(Primitive::Cube, Box(body, {0, 0.85f * h, -0.06f * h}, {0.15f * h, 0.14f * h, 0.04f * h}),
                     look.hair);
    }
    AddHat(list, body, look, h);

    switch (look.bag) {
        case Bag::None: break;
        case Bag::Backpack:
            // Half the torso's depth plus half the pack's own, so the pack touches the back at
            // every build.
            list.Add(Primitive::Cube,
                     Box(body, {0, 0.66f * h, -(0.085f * h * b + 0.05f * h)}, {0.22f * h * b, 0.24f * h, 0.1f * h}),
                     look.bagColour);
            break;
        case Bag::Handbag:
            list.Add(Primitive::Cube, Box(rightHand, {0.03f * h, -0.06f * h, 0}, {0.045f * h, 0.1f * h, 0.15f * h}),
                     look.bagColour);
            break;
        case Bag::Briefcase:
            list.Add(Primitive::Cube, Box(rightHand, {0.02f * h, -0.07f * h, 0}, {0.045f * h, 0.12f * h, 0.2f * h}),
                     look.bagColour);
            break;
    }
}

// Matches parts of words, in this order; skin words win over leg words. "RightUpLeg" takes the
// bottom colour, as does a foot, while "LeftArm", or a name with no known word, takes the top's.
glm::vec3 BodyPartColour(const PedestrianLook& look, std::string_view partName) {
    if (Has(partName, "head") || Has(partName, "neck")) return look.skin;
    if (Has(partName, "hand")) return look.skin;
    if (Has(partName, "leg") || Has(partName, "knee") || Has(partName, "thigh") || Has(partName, "calf") ||
        Has(partName, "foot") || Has(partName, "hip") || Has(partName, "pelvis"))
        return look.bottom;
    return look.top;
}

}  // namespace crossing
