/*
 * Exercises a scene's bookkeeping: finding objects by name and tag, building copies from
 * templates, and removing objects at once or after a delay. Each test has its own TestScene and
 * steps it by frames or seconds where a removal has to take effect. Searches answer in creation
 * order, and a removed object drops out of them.
 */
#include "platform/runtime/scene.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/object.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

TEST(Scene, FindAndFindAllWithTagAnswerInCreationOrderHiddenIncluded) {
    testing::TestScene t;
    Object& first = t.scene.CreateObject("Twin");
    first.tag = "Crate";
    first.SetActive(false);
    Object& second = t.scene.CreateObject("Twin");
    second.tag = "Crate";
    t.scene.CreateObject("Other").tag = "Lamp";
    // Both twins match; the earlier one wins although it is inactive.
    EXPECT_EQ(t.scene.Find("Twin"), &first);

    // Destroy only asks for the removal; the frame carries it out, after which first must not be
    // used.
    t.scene.Destroy(first);
    t.Frames(1);
    EXPECT_EQ(t.scene.Find("Twin"), &second);
    // A new object reuses the freed slot but still comes last.
    Object& third = t.scene.CreateObject("Third");
    third.tag = "Crate";
    EXPECT_EQ(t.scene.FindAllWithTag("Crate"), (std::vector<Object*>{&second, &third}));
    EXPECT_EQ(t.scene.Find("Nobody"), nullptr);
}

TEST(Scene, InstantiateNamesTheRootAfterItsTemplateWithASevenCharacterSuffix) {
    testing::TestScene t;
    // The builder is handed the root and fills it in; the lid becomes a child because it is
    // created with that root as its parent.
    t.scene.RegisterTemplate("Crate", [&](Object& root) {
        root.tag = "Crate";
        t.scene.CreateObject("Lid", &root);
    });
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    Object& crate = t.scene.Instantiate("Crate", {1.0f, 2.0f, 3.0f}, turned);

    EXPECT_EQ(Scene::kCloneSuffix.size(), 7u);
    EXPECT_EQ(crate.name, "Crate(Clone)");
    EXPECT_EQ(crate.name.substr(0, crate.name.size() - Scene::kCloneSuffix.size()), "Crate");
    EXPECT_EQ(crate.tag, "Crate");
    ASSERT_EQ(crate.transform.Children().size(), 1u);
    EXPECT_EQ(crate.transform.Children()[0]->name, "Lid");
    // The root has no parent, so its world values are the ones passed in and can be compared
    // exactly.
    EXPECT_EQ(crate.transform.Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(crate.transform.Rotation(), turned);
}

TEST(Scene, TryInstantiateNamesTheCopyAsAskedAndReportsAMissingTemplateOnceWithWhoAsked) {
    testing::TestScene t;
    t.scene.RegisterTemplate("Crate", [](Object&) {});
    Object& asker = t.scene.CreateObject("Spawner");
    const glm::quat none{1.0f, 0.0f, 0.0f, 0.0f};
    Object* plain = t.scene.TryInstantiate("Crate", {1.0f, 0.0f, 0.0f}, none, asker, Scene::CopyName::AsTemplate);
    Object* marked = t.scene.TryInstantiate("Crate", {}, none, asker, Scene::CopyName::WithSuffix);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(plain->name, "Crate");
    EXPECT_EQ(plain->transform.Position(), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(marked->name, "Crate(Clone)");
    EXPECT_TRUE(t.scene.log.Lines().empty());

    // Four failed requests leave two lines: the repeats for Barrel are silent, while Box, a new
    // name, is still reported.
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(t.scene.TryInstantiate("Barrel", {}, none, asker, Scene::CopyName::AsTemplate), nullptr);
    EXPECT_EQ(t.scene.TryInstantiate("Box", {}, none, asker, Scene::CopyName::AsTemplate), nullptr);
    EXPECT_EQ(t.scene.log.Lines(),
              (std::vector<std::string>{
                  "\"Spawner\" asked for the template \"Barrel\", which this scene does not have; nothing appears in "
                  "its place.",
                  "\"Spawner\" asked for the template \"Box\", which this scene does not have; nothing appears in its "
                  "place."}));
    // The asker and the two copies; failed requests add no object.
    EXPECT_EQ(t.scene.Objects().size(), 3u);
}

TEST(Scene, TimedDestroyCountsScaledGameTime) {
    testing::TestScene t;
    Object& target = t.scene.CreateObject("Target");
    // Taken before the removal, because the ref can still be asked about the object once the
    // object itself is gone.
    const ObjectRef ref = target.Ref();
    t.scene.time.timeScale = 0.5f;
    t.scene.Destroy(target, 0.5f);
    // At half speed the 0.5 s delay takes 1 s of frames: 0.9 s is 0.45 s of game time, and 0.2 s
    // more makes 0.55 s.
    t.Seconds(0.9f);
    EXPECT_TRUE(ref.Exists());
    t.Seconds(0.2f);
    EXPECT_FALSE(ref.Exists());
}

}  // namespace
}  // namespace crossing::platform
