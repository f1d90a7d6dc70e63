/*
 * Checks that tags compare by their text, print as it, and find objects within a single scene. The
 * same text must give equal tags whether it came as a literal, a string or a string view, and in
 * whichever scene it is used. An untagged object carries the empty tag, which equals Tag() and can
 * itself be searched for.
 */
#include "platform/runtime/tag.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {
namespace {

TEST(Tag, TagsAreEqualExactlyWhenTheirTextIs) {
    struct Case {
        Tag a;
        Tag b;
        bool equal;
    };
    const std::string text = "Crate";
    // The concatenated string has its own storage, so equality cannot come from a shared pointer.
    // Letter case and a trailing space both count as differences.
    const std::vector<Case> cases{
        {Tag("Crate"), Tag(text), true},     {Tag(std::string_view(text)), Tag(std::string("Cr") + "ate"), true},
        {Tag("Crate"), Tag("crate"), false}, {Tag("Crate"), Tag("Crate "), false},
        {Tag("Crate"), Tag(), false},        {Tag(""), Tag(), true},
        {Tag("木箱"), Tag("木箱"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.a.Name() + "' and '" + c.b.Name() + "'");
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        // Against text the answer is the same as against the tag made from it.
        EXPECT_EQ(c.a == c.b.Name(), c.equal);
        // Comparison has to work with the text on either side.
        EXPECT_EQ(c.b.Name() == c.a, c.equal);
    }
}

TEST(Tag, KeepsItsNameForPrinting) {
    std::ostringstream printed;
    printed << Tag("Lamp") << "|" << Tag();
    EXPECT_EQ(printed.str(), "Lamp|");
    EXPECT_EQ(Tag("Lamp").Name(), "Lamp");
    EXPECT_TRUE(Tag().Name().empty());
}

TEST(Tag, ScenesFindTheirOwnObjectsByTagOrByTextAlone) {
    Scene first{1, false};
    Scene second{2, false};
    Object& a = first.CreateObject("A");
    a.tag = "Shared";
    Object& b = second.CreateObject("B");
    b.tag = Tag("Shared");
    Object& untagged = second.CreateObject("Untagged");

    EXPECT_EQ(first.FindAllWithTag(Tag("Shared")), (std::vector<Object*>{&a}));
    // Text as the console reads it, including a name no object ever carried.
    EXPECT_EQ(second.FindAllWithTag(std::string("Shared")), (std::vector<Object*>{&b}));
    EXPECT_TRUE(second.FindAllWithTag(std::string_view("NeverUsedAnywhere")).empty());
    EXPECT_EQ(untagged.tag, Tag());
    // The object tagged Shared is left out: the empty tag matches only objects without one.
    EXPECT_EQ(second.FindAllWithTag(Tag()), (std::vector<Object*>{&untagged}));
}

}  // namespace
}  // namespace crossing::platform
