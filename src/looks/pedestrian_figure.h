#pragma once

#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/draw_list.h"

namespace crossing {

// How one kind of pedestrian looks: proportions, clothes, hat and bag.
struct PedestrianLook {
    enum class Hat { None, Cap, Brim, HardHat, Beanie, TopHat, ChefHat, Helmet };
    enum class Bag { None, Backpack, Handbag, Briefcase };

    // The template name this look belongs to.
    const char* name = "";
    float height = 1.0f;  // share of an adult's height, for a figure without a capsule
    float build = 1.0f;   // share of an adult's width, likewise
    glm::vec3 skin{0.9f, 0.72f, 0.6f};
    glm::vec3 hair{0.15f, 0.1f, 0.08f};
    glm::vec3 top{0.5f};
    glm::vec3 bottom{0.2f};
    glm::vec3 shoes{0.1f};
    Hat hat = Hat::None;
    glm::vec3 hatColour{0.2f};
    Bag bag = Bag::None;
    glm::vec3 bagColour{0.3f, 0.2f, 0.1f};
    bool skirt = false;
    bool longHair = false;
};

inline constexpr int kPedestrianLooks = 25;

// The 25 looks, one for each kind's template ("Man", "Woman", ... "Alien"); the rare
// kinds 21 to 25 look it.
const std::array<PedestrianLook, kPedestrianLooks>& PedestrianLooks();
// The look of a pedestrian or of its dead body ("ManRagdoll", "ManBody"), by the template
// name it carries; another name gets a look by its number or a hash (see LookIndex).
const PedestrianLook& PedestrianLookFor(std::string_view name);

// The pose of the walk cycle: phase in radians, stride 0 (standing) to 1 (running).
struct WalkPose {
    float phase = 0.0f;
    float stride = 0.0f;
};

// Adds a standing or walking figure whose feet are at the origin of `feet` (a world
// matrix; +y up, +z the way the figure faces), `height` units tall and `build` times an
// adult's width.
void AddPedestrianFigure(platform::DrawList& list, const glm::mat4& feet, const PedestrianLook& look, float height,
                         float build, WalkPose pose);

// The colour a loose body part takes, from its name ("Head", "LeftArm", "RightUpLeg"...).
glm::vec3 BodyPartColour(const PedestrianLook& look, std::string_view partName);

}  // namespace crossing
