/*
 * Checks how colour markup becomes coloured runs, how the same markup is stripped to plain text,
 * and how text is measured and trimmed in UTF-16 units. Each check walks a table of inputs. In the
 * markup table the expected runs serve twice: as the parser's answer and, joined together, as the
 * stripped text.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace crossing::platform {
namespace {

// Differs from the three tag colours and from the default white, so a run in the wrong colour
// can't pass for one in the base colour.
const glm::vec4 kBase{0.2f, 0.3f, 0.4f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
// The name green means half-strength green here, not {0, 1, 0}.
const glm::vec4 kGreen{0.0f, 0.5f, 0.0f, 1.0f};
const glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Runs as "[text](r,g,b,a)", so a failure reads as the runs themselves.
std::string Describe(const std::vector<TextRun>& runs) {
    // The stream's default six significant digits apply, so 128 / 255 prints as 0.501961 and
    // smaller float differences don't fail a case. Run boundaries do count: "ab" in one run
    // differs from "a" and "b" in two.
    std::ostringstream out;
    for (const auto& run : runs)
        out << "[" << run.text << "](" << run.color.r << "," << run.color.g << "," << run.color.b << "," << run.color.a
            << ")";
    return out.str();
}

TEST(RichText, ColourTagsSplitTheTextIntoRunsAndAnythingElseIsLiteral) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<TextRun> runs;
    };
    const std::vector<Case> cases{
        {"plain text", "plain text", {{"plain text", kBase}}},
        {"nothing at all", "", {}},
        {"a named colour", "<color=red>hot</color> tail", {{"hot", kRed}, {" tail", kBase}}},
        {"#RRGGBB",
         "a<color=#00FF80>b</color>c",
         {{"a", kBase}, {"b", {0.0f, 1.0f, 128 / 255.0f, 1.0f}}, {"c", kBase}}},
        {"lower-case hex digits", "<color=#ff8000>x</color>", {{"x", {1.0f, 128 / 255.0f, 0.0f, 1.0f}}}},
        {"nested tags",
         "<color=red>a<color=blue>b</color>c</color>d",
         {{"a", kRed}, {"b", kBlue}, {"c", kRed}, {"d", kBase}}},
        {"an unclosed tag colours to the end", "<color=green>go", {{"go", kGreen}}},
        {"a close with nothing open", "a</color>b", {{"a</color>b", kBase}}},
        {"one close too many", "<color=red>a</color></color>", {{"a", kRed}, {"</color>", kBase}}},
        {"an unknown colour name", "<color=teal>x</color>", {{"<color=teal>x</color>", kBase}}},
        {"five hex digits", "<color=#12345>x", {{"<color=#12345>x", kBase}}},
        {"a letter that is no hex digit", "<color=#GG0000>x", {{"<color=#GG0000>x", kBase}}},
        {"a tag never ended", "<color=red", {{"<color=red", kBase}}},
        {"a literal '<' and other tags", "1 < 2 <b>bold</b>", {{"1 < 2 <b>bold</b>", kBase}}},
        {"an empty coloured run", "<color=red></color>x", {{"x", kBase}}},
        {"empty runs around a nested one", "<color=red><color=blue>y</color></color>", {{"y", kBlue}}},
        {"Chinese text", "<color=red>杀</color>人", {{"杀", kRed}, {"人", kBase}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Describe(ParseRichText(c.text, kBase)), Describe(c.runs));
        std::string plain;
        // A rejected tag is part of an expected run's text, so stripping must keep it too; the
        // nested row gives "abcd".
        for (const auto& run : c.runs) plain += run.text;
        EXPECT_EQ(StripRichText(c.text), plain);
    }
    EXPECT_EQ(Describe(ParseRichText("x")), Describe({{"x", glm::vec4(1.0f)}})) << "white is the default base";
}

// The message log measures and trims its text in UTF-16 code units, markup included.
TEST(RichText, LengthsCountUtf16UnitsAndTrimmingNeverSplitsACharacter) {
    struct Length {
        std::string text;
        // A character beyond U+FFFF counts as two. In the last row the opening tag is 11 units,
        // the character 1 and the closing tag 8, making 20.
        std::size_t units;
    };
    const std::vector<Length> lengths{
        {"", 0}, {"abc", 3}, {"杀人", 2}, {"😀", 2}, {"a😀杀", 4}, {"<color=red>杀</color>", 20},
    };
    for (const auto& l : lengths) EXPECT_EQ(Utf16Length(l.text), l.units) << l.text;

    struct Drop {
        std::string text;
        // Taken from the front, tags included: 11 removes exactly "<color=red>" and leaves its
        // close behind. More than the text holds leaves an empty string.
        std::size_t units;
        std::string rest;
    };
    const std::vector<Drop> drops{
        {"abc", 0, "abc"},
        {"abc", 1, "bc"},
        {"abc", 5, ""},
        {"杀人", 1, "人"},
        {"😀x", 2, "x"},
        {"😀x", 1, "x"},  // half of a surrogate pair takes the whole character
        {"<color=red>a</color>", 11, "a</color>"},
    };
    for (const auto& d : drops) EXPECT_EQ(DropUtf16Prefix(d.text, d.units), d.rest) << d.text << " less " << d.units;
}

}  // namespace
}  // namespace crossing::platform
