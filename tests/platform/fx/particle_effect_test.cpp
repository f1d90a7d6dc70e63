/*
 * Checks that an effect's progress is its age divided by its lifetime, held at 1 once the lifetime
 * has passed, while the scene supplies the time.
 */
#include <gtest/gtest.h>

#include "platform/fx/particle_effect.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

TEST(ParticleEffect, ProgressRunsFromZeroToOneOverTheLifetimeAndStays) {
    testing::TestScene t;
    Object& object = t.scene.CreateObject("Fireball");
    auto& effect = object.AddComponent<ParticleEffect>(ParticleEffect::Kind::Fireball, 1.0f, 3.0f);
    EXPECT_EQ(effect.Progress(), 0.0f);
    t.Seconds(0.5f);
    EXPECT_NEAR(effect.Progress(), 0.5f, 0.02f);
    t.Seconds(2.0f);
    EXPECT_EQ(effect.Progress(), 1.0f);
    // It leaves its removal to whoever owns the object.
    EXPECT_NE(t.scene.Find("Fireball"), nullptr);
}

TEST(ParticleEffect, NoLifetimeMeansFinished) {
    testing::TestScene t;
    auto& flash = t.scene.CreateObject("Flash").AddComponent<ParticleEffect>(ParticleEffect::Kind::Flash, 0.0f, 1.0f);
    // A lifetime of 0 leaves nothing to divide by, so the effect counts as finished before the
    // first frame.
    EXPECT_EQ(flash.Progress(), 1.0f);
}

}  // namespace
}  // namespace crossing::platform
