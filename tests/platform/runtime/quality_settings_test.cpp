/*
 * Runs levels below, inside and above the preset range through the static lookups and through a
 * settings object, which must agree. Asking for -4 keeps 0, and asking for 9 keeps 5.
 */
#include "platform/runtime/quality_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/dev_log.h"

namespace crossing::platform {
namespace {

TEST(QualitySettings, ALevelOutsideThePresetsTakesTheNearestAndOnlyThatIsLogged) {
    const struct {
        int asked;
        int kept;
        const char* preset;
    } cases[] = {{-4, 0, "Fastest"}, {0, 0, "Fastest"}, {3, 3, "Good"}, {5, 5, "Fantastic"}, {9, 5, "Fantastic"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(QualitySettings::Clamped(c.asked), c.kept);
        EXPECT_STREQ(QualitySettings::Preset(c.asked).name, c.preset);
        // A fresh log for each case, so its line count is due to this one SetLevel: none for 3,
        // one for 9.
        DevLog log(false);
        QualitySettings quality;
        quality.SetLevel(c.asked, log);
        EXPECT_EQ(quality.Level(), c.kept);
        EXPECT_STREQ(quality.Current().name, c.preset);
        EXPECT_EQ(log.Lines().size(), c.asked == c.kept ? 0u : 1u);
    }
}

}  // namespace
}  // namespace crossing::platform
