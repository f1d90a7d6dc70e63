/*
 * Checks that misusing a scene ends the program with a message naming the call and the place it
 * was made. A table of mistakes runs through death tests, whose child process dies while the test
 * itself goes on to the next row.
 */
#include "platform/runtime/programmer_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/runtime/scene.h"

namespace crossing::platform {
namespace {

// A service only its owner can build.
struct Unprovided {
    // With no default constructor, the scene cannot make one on demand.
    explicit Unprovided(int) {}
};

struct Mistake {
    const char* name;
    // The line the mistake is made on.
    int line;
    // The call inside has to stay on the same source line as the row's __LINE__, since the message
    // is matched against that number.
    std::function<void(Scene&)> make;
    const char* said;
};

const glm::quat kStill{1, 0, 0, 0};

// An optimised build, whose assertions are gone, must stop as plainly as a debug one.
TEST(ProgrammerErrorDeathTest, AnEngineMisuseSaysWhatWasAskedAndWhereAndStopsInEveryBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Mistake mistakes[] = {
        {"missing service", __LINE__, [](Scene& s) { s.Shared<Unprovided>(); },
         R"(Scene::Shared<crossing::platform::\(anonymous namespace\)::Unprovided>\(\) of a service never provided)"},
        {"unknown template", __LINE__, [](Scene& s) { s.Instantiate("Crate", {}, kStill); },
         R"(Scene::Instantiate\("Crate"\) of an unknown template)"},
        {"unknown scene", __LINE__, [](Scene& s) { s.LoadScene("Nowhere"); },
         R"(Scene::LoadScene\("Nowhere"\) of an unknown scene)"},
    };
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.name);
        Scene scene(1, false);
        // Used as a regular expression: the rows escape their own parentheses, and the bracketed
        // part skips whatever folders precede the file name.
        const std::string said = std::string("Programmer error: ") + mistake.said +
                                 "\n  asked at [^\n]*programmer_error_test\\.cpp:" + std::to_string(mistake.line) +
                                 "\n";
        EXPECT_DEATH(mistake.make(scene), said);
    }
}

TEST(ProgrammerError, TypeNamesReadAsWritten) {
    EXPECT_EQ(TypeName(typeid(Scene).name()), "crossing::platform::Scene");
    // Text that is not a mangled name comes back as it was.
    EXPECT_EQ(TypeName("not a mangled name"), "not a mangled name");
}

}  // namespace
}  // namespace crossing::platform
