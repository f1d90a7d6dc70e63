/*
 * Checks how names are turned into looks for pedestrians and vehicles, and that the game's own
 * kinds do not share one. GameTemplates builds the real stage scene and sorts its templates by
 * tag; the tests pass those names to the look functions and compare the addresses of the results.
 * It is built only when CROSSING_HAVE_WINDOW is defined.
 */
#if defined(CROSSING_HAVE_WINDOW)

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "looks/look_index.h"
#include "looks/pedestrian_figure.h"
#include "looks/vehicle_model.h"
#include "platform/runtime/scene.h"
#include "scene/scene_list.h"

namespace crossing {
namespace {

using namespace platform;

// A number from 1 to the count gives the index one below it: Walker07 gives 6 and Kind25 gives 24.
// Kind0, Kind26 and Car100 fall outside 1 to 25 and are hashed like names without a number, yet
// must still land in 0 to 24.
TEST(LookIndex, NumberInTheNameChoosesTheLookAndAnythingElseHashesStably) {
    struct Case {
        const char* name;
        int expected;  // -1: any look, the same every time
    };
    const Case cases[] = {
        {"Walker07", 6}, {"Walker07(Clone)", 6}, {"Kind1", 0}, {"Kind25", 24}, {"Kind26", -1},
        {"Car100", -1},  {"Kind0", -1},          {"Man", -1},  {"", -1},
    };
    for (const Case& c : cases) {
        const int look = LookIndex(c.name, 25);
        EXPECT_GE(look, 0) << c.name;
        EXPECT_LT(look, 25) << c.name;
        if (c.expected >= 0) {
            EXPECT_EQ(look, c.expected) << c.name;
        }
        EXPECT_EQ(look, LookIndex(c.name, 25)) << c.name;
    }
    EXPECT_EQ(LookIndex("Man(Clone)", 25), LookIndex("Man", 25));
}

// The game's own templates, sorted by what their copies are tagged.
struct Templates {
    std::vector<std::string> pedestrians;
    std::vector<std::string> vehicles;
};

Templates GameTemplates() {
    Scene scene(1, false);
    crossing::scene::RegisterScenes(scene);
    scene.LoadScene(names::kStageScene);
    // No frames run in this function, so the requested load is carried out by hand before the
    // templates are listed.
    scene.ProcessSceneLoad();
    Templates found;
    for (const std::string& name : scene.TemplateNames()) {
        // A template is known here by name alone; its tag can be read once a copy has been built.
        Object& copy = scene.Instantiate(name, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (copy.tag == names::kEnemyTag) found.pedestrians.push_back(name);
        if (copy.tag == names::kCarTag) found.vehicles.push_back(name);
    }
    return found;
}

TEST(Looks, EveryPedestrianAndVehicleKindOfTheGameLooksDifferent) {
    const Templates templates = GameTemplates();
    ASSERT_EQ(templates.pedestrians.size(), 25u);
    ASSERT_EQ(templates.vehicles.size(), 25u);
    // The set holds addresses, so two kinds sharing one look would collapse into one entry and
    // leave fewer than 25.
    std::set<const PedestrianLook*> pedestrians;
    for (const std::string& name : templates.pedestrians) pedestrians.insert(&PedestrianLookFor(name));
    EXPECT_EQ(pedestrians.size(), 25u);
    std::set<const VehicleLook*> vehicles;
    for (const std::string& name : templates.vehicles) vehicles.insert(&VehicleLookFor(name));
    EXPECT_EQ(vehicles.size(), 25u);
}

TEST(Looks, DeadBodiesAndCopiesLookLikeTheirPedestrian) {
    const PedestrianLook& man = PedestrianLookFor("Man");
    // Equal addresses mean the very same look entry, not merely one with equal colours.
    EXPECT_EQ(&PedestrianLookFor("ManRagdoll"), &man);
    EXPECT_EQ(&PedestrianLookFor("ManBody"), &man);
    EXPECT_EQ(&PedestrianLookFor("Man(Clone)"), &man);
    EXPECT_NE(&PedestrianLookFor("Woman"), &man);
    EXPECT_EQ(VehicleLookFor("Trailer").style, VehicleLook::Style::Trailer);
    EXPECT_EQ(VehicleLookFor("Trailer(Clone)").style, VehicleLook::Style::Trailer);
}

TEST(Looks, BodyPartsTakeTheColoursOfWhatTheyAre) {
    const PedestrianLook& look = PedestrianLookFor("Postman");
    struct Case {
        const char* part;
        glm::vec3 colour;
    };
    // The side endings .L and .R do not hinder the match, and Corpse, which names no single limb,
    // takes the colour of the top.
    const Case cases[] = {{"Head", look.skin},         {"Spine", look.top},   {"UpperArm.L", look.top},
                          {"LowerLeg.R", look.bottom}, {"Hips", look.bottom}, {"Corpse", look.top}};
    for (const Case& c : cases) EXPECT_EQ(BodyPartColour(look, c.part), c.colour) << c.part;
}

}  // namespace
}  // namespace crossing

#endif
