/*
 * Checks UiFont's atlas building and its fallback, the FontProblem check behind the fallback's
 * message, and UTF-8 decoding. Text is announced with Want, which tells whether the atlas lacks a
 * character; Build then fills the atlas and returns an empty string or one line naming the
 * problem. Either way Pick must give a font to draw with. The broken-font test needs a real font
 * at UiFont::kDefaultPath.
 */
#if defined(CROSSING_HAVE_WINDOW)

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/font_check.h"
#include "platform/render/ui_font.h"
#include "support/temp_folder.h"

namespace crossing::platform {
namespace {

TEST(UiFont, ANewCharacterMakesTheAtlasStaleUntilRebuilt) {
    UiFont font;
    EXPECT_TRUE(font.Want("关卡开始"));
    ImFontAtlas atlas;
    ASSERT_EQ(font.Build(atlas, 1.0f), "");
    EXPECT_FALSE(font.Stale());
    // Digits and the space count as present although no text asked for them before.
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

// A file that cannot be opened gives an empty vector, which the size check in the next test turns
// into a failure before the bytes are cut up.
std::vector<unsigned char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file that opens but holds no usable font gets the missing font's fallback and one
// line, where Dear ImGui alone would assert or read past the end.
TEST(UiFont, AFileThatIsNotAUsableFontFallsBackWithOneLineSayingWhy) {
    const std::vector<unsigned char> real = Bytes(UiFont::kDefaultPath);
    ASSERT_GT(real.size(), 100000u);
    std::vector<unsigned char> garbage(5000);
    // A fixed pattern keeps runs alike; it opens with 0, 138, 25, 163, which is no font signature.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<unsigned char>(i * 7919 % 251);
    // A collection header that promises more faces than it has room for.
    std::vector<unsigned char> emptyCollection{'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 9};
    // The real font with every table cut off but its directory.
    const std::vector<unsigned char> truncated(real.begin(), real.begin() + 400);
    // Half the file keeps its headers and much of its data, so a check that stopped at the headers
    // would pass it.
    const std::vector<unsigned char> halved(real.begin(), real.begin() + static_cast<long>(real.size() / 2));
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* why;
    };
    const Case cases[] = {
        {"empty", {}, "is empty"},
        {"short", {0, 1, 0}, "is too short to be a font"},
        {"garbage", garbage, "is not a TrueType or OpenType font"},
        {"text",
         {'h', 'e', 'l', 'l', 'o', ' ', 'f', 'o', 'n', 't', '\n', ' ', ' '},
         "is not a TrueType or OpenType font"},
        {"collection", emptyCollection, "has no face 0"},
        {"truncated", truncated, "is cut short"},
        {"halved", halved, "is cut short"},
    };
    const std::string folder = testing::TempFolder("broken-fonts");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FontProblem(c.bytes, 0), c.why);
        const std::string path = folder + "/" + c.name + ".ttc";
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before UiFont reads them.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        UiFont font(path);
        ImFontAtlas atlas;
        EXPECT_EQ(font.Build(atlas, 1.0f),
                  "The interface font " + path + " cannot be used: it " + c.why + "; Chinese text will not show.");
        EXPECT_NE(font.Pick(20.0f), nullptr);
        EXPECT_FALSE(font.HasGlyph(0x6591));
        // A rebuild at another scale says the same and still falls back.
        EXPECT_NE(font.Build(atlas, 2.0f), "");
        EXPECT_NE(font.Pick(40.0f), nullptr);
    }
    EXPECT_EQ(FontProblem(real, 0), "");
    EXPECT_EQ(FontProblem(real, 7), "has no face 7");
}

TEST(DecodeUtf8, ReadsEveryLengthAndReplacesBrokenSequences) {
    struct Case {
        std::string text;
        std::vector<unsigned> codes;
    };
    // Each byte that fits no sequence gives its own U+FFFD and decoding resumes at the next byte,
    // so E6 96 gives two and the x after a lone E6 survives. A whole sequence joins its payload
    // bits: E6 96 91 is 0x6000 + 0x580 + 0x11 = 0x6591.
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
