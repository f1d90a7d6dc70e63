#if defined(CROSSING_HAVE_WINDOW)

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "platform/render/ui_font.h"
#include "platform/runtime/scene.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "program/game_hooks.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

using platform::Object;
using platform::Scene;
using platform::Text;
using platform::UiFont;

std::vector<std::string> TextsOf(Scene& scene) {
    std::vector<std::string> texts;
    for (const Object* o : scene.Objects())
        for (const Text* text : o->GetComponents<Text>()) texts.push_back(text->text);
    return texts;
}

void Click(Scene& scene, const char* name) {
    Object* object = scene.Find(name);
    ASSERT_NE(object, nullptr) << name;
    auto* button = object->GetComponent<platform::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->Press();
    button->Release(true);
}

// The characters of the texts that have no glyph of their own, as U+XXXX.
std::set<std::string> Missing(const UiFont& font, const std::vector<std::string>& texts) {
    std::set<std::string> missing;
    for (const std::string& text : texts)
        for (unsigned c : platform::DecodeUtf8(text))
            if (c >= 0x20 && !font.HasGlyph(c)) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", c);
                missing.insert(code);
            }
    return missing;
}

TEST(InterfaceFont, EveryTextTheGameShowsHasItsGlyphsInTheAtlas) {
    const platform::GameHooks game = CrossingHooks();
    testing::TestScene t;
    game.registerScenes(t.scene);
    // The font is made from the strings the game hands the window and each scene's texts
    // as it loads, as the window does; what a game writes later must already be in it.
    UiFont font;
    for (const std::string& text : game.interfaceStrings) font.Want(text);
    std::vector<std::string> shown = game.interfaceStrings;
    for (const std::string& name : {game.windowScene, game.headlessScene}) {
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

}  // namespace
}  // namespace crossing

#endif
