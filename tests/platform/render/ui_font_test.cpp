#if defined(CROSSING_HAVE_WINDOW)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/ui_font.h"

namespace crossing::platform {
namespace {

TEST(UiFont, ANewCharacterMakesTheAtlasStaleUntilRebuilt) {
    UiFont font;
    EXPECT_TRUE(font.Want("关卡开始"));
    ImFontAtlas atlas;
    ASSERT_EQ(font.Build(atlas, 1.0f), "");
    EXPECT_FALSE(font.Stale());
    EXPECT_FALSE(font.Want("关卡 12 开始"));
    EXPECT_FALSE(font.HasGlyph(0x9F99));  // 龙
    EXPECT_TRUE(font.Want("龙"));
    EXPECT_TRUE(font.Stale());
    font.Build(atlas, 1.0f);
    EXPECT_TRUE(font.HasGlyph(0x9F99));
    EXPECT_FALSE(font.Stale());
}

TEST(UiFont, AMissingFontFileFallsBackWithOneClearLine) {
    UiFont font("/nonexistent/font.ttc");
    ImFontAtlas atlas;
    const std::string problem = font.Build(atlas, 1.0f);
    EXPECT_NE(problem.find("/nonexistent/font.ttc"), std::string::npos);
    EXPECT_EQ(problem.find('\n'), std::string::npos);
    EXPECT_NE(font.Pick(20.0f), nullptr);
    EXPECT_FALSE(font.HasGlyph(0x6591));
}

TEST(DecodeUtf8, ReadsEveryLengthAndReplacesBrokenSequences) {
    struct Case {
        std::string text;
        std::vector<unsigned> codes;
    };
    const Case cases[] = {
        {"a", {0x61}},
        {"\xC3\xA9", {0xE9}},
        {"\xE6\x96\x91", {0x6591}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xE6\x96", {0xFFFD, 0xFFFD}},
        {"\x80x", {0xFFFD, 0x78}},
        {"\xE6x\x91", {0xFFFD, 0x78, 0xFFFD}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.codes) << c.text;
}

}  // namespace
}  // namespace crossing::platform

#endif
