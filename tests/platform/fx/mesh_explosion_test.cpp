/*
 * Bursts a model into fragments and follows them from the moment of the explosion until they
 * remove themselves. BurstScene builds a vehicle with a model below it; Explode then hides the
 * model and returns a separate root object whose Fragments component holds the flying pieces.
 * Frames and Seconds advance the scene, and with it the motion and the fade, so the tests set
 * pieces, lifetime and groundHeight before they call Explode.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/fx/fragments.h"
#include "platform/fx/mesh_explosion.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

// A vehicle turned a quarter about y, its model part one unit up and two ahead.
struct BurstScene {
    testing::TestScene t;
    Scene& scene = t.scene;
    Object& vehicle = scene.CreateObject("Bus");
    Object& model = scene.CreateObject("Model", &vehicle);
    MeshExplosion& effect = model.AddComponent<MeshExplosion>();

    BurstScene() {
        vehicle.transform.localPosition = {10.0f, 0.0f, -2.0f};
        vehicle.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        model.transform.localPosition = {0.0f, 1.0f, 2.0f};
    }
};

TEST(MeshExplosion, ExplodeLeavesFragmentsAtTheModelsWorldPoseAndHidesTheModel) {
    BurstScene s;
    s.effect.pieces = 9;
    Object* burst = s.effect.Explode();

    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->name, "Fragments");
    EXPECT_EQ(burst->transform.Parent(), nullptr);
    const glm::vec3 p = burst->transform.Position();
    // The quarter turn about y carries the model's local z onto world x, so its offset (0, 1, 2)
    // becomes (2, 1, 0). Added to the vehicle at (10, 0, -2) this gives (12, 1, -2).
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, -2.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(burst->transform.Rotation(), s.vehicle.transform.Rotation()), 1.0f, 1e-5f);
    ASSERT_NE(burst->GetComponent<Fragments>(), nullptr);
    EXPECT_EQ(burst->GetComponent<Fragments>()->pieces.size(), 9u);
    EXPECT_FALSE(s.model.ActiveSelf());
}

TEST(MeshExplosion, AModelBurstsOnlyOnce) {
    BurstScene s;
    ASSERT_NE(s.effect.Explode(), nullptr);
    EXPECT_EQ(s.effect.Explode(), nullptr);
    int bursts = 0;
    for (const Object* o : s.scene.Objects()) bursts += o->name == "Fragments" ? 1 : 0;
    EXPECT_EQ(bursts, 1);
}

TEST(MeshExplosion, FragmentsOutliveTheVehicleThenFadeAndRemoveThemselves) {
    BurstScene s;
    s.effect.lifetime = 2.5f;
    // A reference is kept instead of a pointer because the burst removes itself later in this
    // test, and Exists can still be asked after that.
    const ObjectRef burst = s.effect.Explode()->Ref();
    s.scene.Destroy(s.vehicle);
    s.t.Frames(1);
    ASSERT_TRUE(burst.Exists());
    EXPECT_EQ(s.scene.Find("Bus"), nullptr);

    s.t.Seconds(1.25f);
    ASSERT_TRUE(burst.Exists());
    // Halfway through a lifetime of 2.5 s the fade is at one half. The next 1.3 s bring the total
    // to 2.55 s, just past the end.
    EXPECT_NEAR(burst->GetComponent<Fragments>()->Alpha(), 0.5f, 0.02f);
    s.t.Seconds(1.3f);
    EXPECT_FALSE(burst.Exists());
}

TEST(Fragments, PiecesFlyApartFallAndLandOnTheGround) {
    BurstScene s;
    s.effect.pieces = 20;
    s.effect.lifetime = 10.0f;
    s.effect.groundHeight = 0.0f;
    Object* burst = s.effect.Explode();
    const glm::vec3 centre = burst->transform.Position();
    auto& fragments = *burst->GetComponent<Fragments>();
    auto spread = [&] {
        float sum = 0.0f;
        for (const Fragment& piece : fragments.pieces) sum += glm::length(piece.position - centre);
        return sum / static_cast<float>(fragments.pieces.size());
    };
    const float before = spread();

    s.t.Seconds(0.3f);
    EXPECT_GT(spread(), before + 1.0f);
    s.t.Seconds(5.0f);
    for (const Fragment& piece : fragments.pieces) {
        // A piece lies with its centre size.y above the ground, so size counts as half the piece's
        // extent. With the ground at 0, a piece of size.y 0.1 may not sink below 0.1.
        EXPECT_GE(piece.position.y, piece.size.y - 1e-4f);
        // Landed: at most a small bounce left.
        EXPECT_LT(piece.position.y, piece.size.y + 0.5f);
    }
    // And come to rest there, lying still.
    s.t.Seconds(1.0f);
    for (const Fragment& piece : fragments.pieces) {
        EXPECT_NEAR(piece.position.y, piece.size.y, 1e-4f);
        EXPECT_LT(glm::length(piece.velocity), 0.05f);
        EXPECT_LT(glm::length(piece.spin), 1.0f);
    }
}

TEST(Fragments, StandStillWhileTheGameIsPaused) {
    BurstScene s;
    Object* burst = s.effect.Explode();
    auto& fragments = *burst->GetComponent<Fragments>();
    s.t.Frames(2);
    // Two frames run first, so the position compared is that of a burst already in motion. The 5 s
    // that follow pass with a time scale of 0.
    const glm::vec3 before = fragments.pieces[0].position;
    s.scene.time.timeScale = 0.0f;
    s.t.Seconds(5.0f);
    EXPECT_EQ(fragments.pieces[0].position, before);
    EXPECT_TRUE(burst->Ref().Exists());
}

}  // namespace
}  // namespace crossing::platform
