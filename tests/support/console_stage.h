#pragma once

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/app/script_console.h"
#include "platform/runtime/object.h"
#include "support/test_scene.h"

namespace crossing::testing {

// A scene in this process moved by console lines, for what the console doesn't print.
struct ConsoleStage {
    TestScene t;
    std::ostringstream quiet;
    platform::ScriptConsole console{t.scene, t.loop, quiet};

    void Run(const std::string& lines) {
        std::istringstream in(lines);
        console.Run(in);
    }
    platform::Object& Named(const char* name) {
        platform::Object* o = t.scene.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

}  // namespace crossing::testing
