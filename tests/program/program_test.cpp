/*
 * Runs the built program through a shell and checks its exit status and standard output for the
 * version, the help and two kinds of bad input.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace crossing {
namespace {

TEST(Program, TheRealBinaryAnswersVersionAndHelpAndRefusesBadInputWithStatusTwo) {
    auto status = [](const std::string& arguments, std::string* printed = nullptr) {
        // The binary's path is quoted against spaces, while the arguments are left for the shell
        // to split.
        FILE* pipe = popen((std::string("'") + CROSSING_BINARY + "' " + arguments + " 2>/dev/null").c_str(), "r");
        if (pipe == nullptr) return -1;
        char buffer[256];
        std::string text;
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
        const int code = pclose(pipe);
        if (printed != nullptr) *printed = text;
        // A child ended by a signal gives -1, so a crash can't pass for an exit status.
        return WIFEXITED(code) ? WEXITSTATUS(code) : -1;
    };
    std::string version;
    EXPECT_EQ(status("--version", &version), 0);
    EXPECT_EQ(version, "crossing " CROSSING_VERSION "\n");
    std::string help;
    EXPECT_EQ(status("--help", &help), 0);
    EXPECT_EQ(help.rfind("斑马线 Crossing: a signalled pedestrian crossing", 0), 0u) << help;
    EXPECT_EQ(status("--no-such-option"), 2);
    EXPECT_EQ(status("--headless --script /nonexistent/crossing/script.txt"), 2);
}

}  // namespace
}  // namespace crossing
