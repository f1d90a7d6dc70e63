#if defined(CROSSING_HAVE_WINDOW)

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "platform/render/interface_strings.h"
#include "platform/render/ui_font.h"
#include "platform/runtime/scene.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "scene/scene_list.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

std::vector<std::string> TextsOf(Scene& scene) {
    std::vector<std::string> texts;
    for (const Object* o : scene.Objects())
        for (const Text* text : o->GetComponents<Text>()) texts.push_back(text->text);
    return texts;
}

void Click(Scene& scene, const char* name) {
    Object* object = scene.Find(name);
    ASSERT_NE(object, nullptr) << name;
    auto* button = object->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << name;
    button->Press();
    button->Release(true);
}

// The characters of the texts that have no glyph of their own, as U+XXXX.
std::set<std::string> Missing(const UiFont& font, const std::vector<std::string>& texts) {
    std::set<std::string> missing;
    for (const std::string& text : texts)
        for (unsigned c : DecodeUtf8(text))
            if (c >= 0x20 && !font.HasGlyph(c)) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", c);
                missing.insert(code);
            }
    return missing;
}

TEST(UiFont, EveryTextTheGameShowsHasItsGlyphsInTheAtlas) {
    testing::TestScene t;
    crossing::scene::RegisterScenes(t.scene);
    // The font is made from the known strings and each scene's texts as it loads, as the
    // window does; what a game writes later must already be in it.
    UiFont font;
    std::vector<std::string> shown = InterfaceStrings();
    for (const char* name : {names::kSplashScene, names::kStageScene}) {
        t.scene.LoadScene(name);
        t.scene.ProcessSceneLoad();
        for (const std::string& text : TextsOf(t.scene)) {
            font.Want(text);
            shown.push_back(text);
        }
    }
    t.Seconds(1.0f);
    Click(t.scene, "GoodButton");
    t.Seconds(50.0f);
    Click(t.scene, "ConfigButton");
    Click(t.scene, "AbortButton");
    Click(t.scene, "AbortConfirmButton");
    t.Seconds(4.0f);
    const std::vector<std::string> later = TextsOf(t.scene);
    shown.insert(shown.end(), later.begin(), later.end());

    ImFontAtlas atlas;
    ASSERT_EQ(font.Build(atlas, 1.0f), "") << "install fonts-wqy-microhei";
    EXPECT_EQ(Missing(font, shown), std::set<std::string>{});
    // The log of that game had something in it: the check saw real lines.
    EXPECT_NE(t.scene.Find(names::kConsoleText)->GetComponent<Text>()->text.find("您已经退出游戏"), std::string::npos);
}

TEST(UiFont, ANewCharacterMakesTheAtlasStaleUntilRebuilt) {
    UiFont font;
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
