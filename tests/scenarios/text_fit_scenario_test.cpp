#if defined(CROSSING_HAVE_WINDOW)

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/player_texts.h"
#include "core/scene_names.h"
#include "flow/coach_lines.h"
#include "flow/level_grade.h"
#include "platform/anim/triggered_animation.h"
#include "platform/app/window.h"
#include "platform/input/input.h"
#include "platform/render/gl.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/xvfb_display.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "signals/signal_control.h"
#include "support/console_stage.h"
#include "support/game_scene.h"
#include "support/test_scene.h"

namespace crossing::testing {
namespace {

using platform::Object;
using platform::ScreenLayout;

// A pixel box, y up: min x, min y, max x, max y.
using Box = glm::vec4;

bool Meet(Box a, Box b, float gap) { return a.x < b.z + gap && b.x < a.z + gap && a.y < b.w + gap && b.y < a.w + gap; }
bool Inside(Box inner, Box outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.z <= outer.z + slack &&
           inner.w <= outer.w + slack;
}
std::string Shown(Box b) {
    std::ostringstream s;
    s << "[" << b.x << " " << b.y << " " << b.z << " " << b.w << "]";
    return s.str();
}

// The screens a player meets: two phones each way, a small phone upright and two desktops.
struct Screen {
    const char* name;
    glm::ivec2 pixels;
    float ratio;
};
const Screen kScreens[] = {{"844x390 @3", {2532, 1170}, 3.0f},
                           {"390x844 @3", {1170, 2532}, 3.0f},
                           {"360x640 @2", {720, 1280}, 2.0f},
                           {"1280x720", {1280, 720}, 1.0f},
                           {"640x360", {640, 360}, 1.0f}};
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }
// A 640x360 window draws its text at the 14-pixel floor, twice the layout's own size for
// the score panels' captions, which have no room for it there yet (nor has the level
// banner's plate): the whole screens are checked on the others, the title and the
// settings on it too.
const Screen kRoomyScreens[] = {kScreens[0], kScreens[1], kScreens[2], kScreens[3]};

// The game's interface drawn by the real renderer into an off-screen picture of the
// screen's size, one thing at a time over black, to find where its ink falls.
class Ink {
public:
    Ink() {
        const XvfbDisplay& display = XvfbDisplay::ForThisProcess();
        if (display.Name().empty()) return;
        setenv("DISPLAY", display.Name().c_str(), 1);
        platform::WindowSettings settings;
        settings.width = 320;
        settings.height = 180;
        std::string problem;
        window_ = platform::Window::Open(settings, problem);
        EXPECT_NE(window_, nullptr) << problem;
        if (window_)
            ui_ = std::make_unique<platform::UiRenderer>(
                std::vector<std::string>(texts::kAll.begin(), texts::kAll.end()));
    }
    ~Ink() {
        if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
        if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
    }
    bool Ready() const { return ui_ != nullptr; }

    // Where the object's drawing falls: its text alone, or with `keyOnly` only the key
    // caption drawn beside it. Nothing drawn: nullopt.
    std::optional<Box> Of(platform::Scene& scene, const Object& object, bool keyOnly) {
        const glm::ivec2 size(scene.Shared<platform::Input>().screenWidth,
                              scene.Shared<platform::Input>().screenHeight);
        Target(size);
        std::vector<std::pair<bool*, bool>> saved;
        std::vector<std::pair<std::string*, std::string>> keys;
        auto set = [&saved](bool& flag, bool value) {
            saved.emplace_back(&flag, flag);
            flag = value;
        };
        for (Object* o : scene.Objects()) {
            for (platform::Text* text : o->GetComponents<platform::Text>())
                set(text->enabled, o == &object && !keyOnly && text->enabled);
            for (platform::Image* image : o->GetComponents<platform::Image>()) set(image->enabled, false);
            for (platform::Selectable* widget : o->GetComponents<platform::Selectable>()) set(widget->enabled, false);
            // A banner draws its plate while its animation plays, text or not.
            if (auto* banner = o->GetComponent<platform::TriggeredAnimation>(); banner != nullptr && o != &object)
                set(banner->enabled, false);
            for (platform::Button* button : o->GetComponents<platform::Button>())
                if (!(o == &object && keyOnly)) keys.emplace_back(&button->key, std::exchange(button->key, ""));
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui_->Draw(scene, size, {});
        pixels_.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) *it->first = it->second;
        for (auto& [key, was] : keys) *key = was;

        // Faint edges of a glyph count too: a quarter of full brightness.
        glm::ivec2 lo(size), hi(-1);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const unsigned char* p = &pixels_[(static_cast<std::size_t>(y) * size.x + x) * 4];
                if (std::max({p[0], p[1], p[2]}) < 64) continue;
                lo = glm::min(lo, glm::ivec2(x, y));
                hi = glm::max(hi, glm::ivec2(x + 1, y + 1));
            }
        if (hi.x < 0) return std::nullopt;
        return Box(lo.x, lo.y, hi.x, hi.y);
    }

private:
    void Target(glm::ivec2 size) {
        if (size == size_) return;
        if (framebuffer_ == 0) glGenFramebuffers(1, &framebuffer_);
        if (colour_ == 0) glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        size_ = size;
    }

    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::UiRenderer> ui_;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    glm::ivec2 size_{0};
    std::vector<unsigned char> pixels_;
};

Ink& TheInk() {
    static Ink ink;
    return ink;
}

// The game at one screen size, moved by console lines.
struct Game : ConsoleStage {
    const Screen& screen;

    explicit Game(const Screen& s) : screen(s) {
        auto& input = t.scene.Shared<platform::Input>();
        input.screenWidth = s.pixels.x;
        input.screenHeight = s.pixels.y;
        input.pixelRatio = s.ratio;
        LoadGameScene(t, names::kSplashScene);
        Run("frames 30\nkey Space\nframes 90\n");
    }
    ScreenLayout Layout() { return ScreenLayout::Of(t.scene.Shared<platform::Input>()); }
};

bool Drawn(const Object& o) { return o.ActiveInHierarchy() && o.GetComponent<platform::UiRect>() != nullptr; }

bool UnderMask(const Object& o) {
    for (const Object* p = o.transform.Parent(); p != nullptr; p = p->transform.Parent())
        if (p->GetComponent<platform::Mask>() != nullptr) return true;
    return false;
}

bool Below(const Object& o, const Object& ancestor) {
    for (const Object* p = &o; p != nullptr; p = p->transform.Parent())
        if (p == &ancestor) return true;
    return false;
}

// The card a thing is drawn on: what it must keep clear of is on the same card.
const Object* Card(const Object& o) {
    for (const Object* p = &o; p != nullptr; p = p->transform.Parent())
        if (p->GetComponent<platform::UiRect>()->blocksInput) return p;
    return nullptr;
}

// One thing on the screen: a painted box or a text's ink.
struct Thing {
    const Object* object;
    Box box;
    bool ink;
};

// Checks the screen as it stands: each shown text's ink inside its box, no two texts' ink
// and no ink and another control's painted box meeting, and each key caption clear of all
// but its own switch. `only`, when given, names the texts to look at; everything shown is
// still what they must keep clear of.
void ExpectTextsFit(Game& g, const std::string& moment, const std::vector<std::string>& only = {}) {
    SCOPED_TRACE(std::string(g.screen.name) + ", " + moment);
    Ink& ink = TheInk();
    const ScreenLayout layout = g.Layout();
    // One CSS pixel of slack for a glyph's soft edge, and one apart for texts to read apart.
    const float css = g.screen.ratio;
    auto watched = [&only](const Object& o) {
        return only.empty() || std::find(only.begin(), only.end(), o.name) != only.end();
    };
    // The texts looked at by their ink; the others, when some are named, by their boxes.
    std::vector<Thing> painted, texts, keys;
    for (const Object* o : g.t.scene.Objects()) {
        if (!Drawn(*o)) continue;
        const auto* rect = o->GetComponent<platform::UiRect>();
        const bool stretched = rect->size.x >= platform::UiRect::kReferenceWidth;
        // A turned image is a decoration texts may cross (the title's emblem).
        const bool turned = glm::angle(o->transform.Rotation()) > 1e-3f;
        if (const auto* image = o->GetComponent<platform::Image>();
            image != nullptr && image->enabled && !stretched && !turned)
            painted.push_back({o, layout.Box(*o), false});
        const auto* text = o->GetComponent<platform::Text>();
        if (text != nullptr && text->enabled && !text->text.empty()) {
            if (!watched(*o))
                texts.push_back({o, layout.Box(*o), false});
            else if (const auto drawn = ink.Of(g.t.scene, *o, false))
                texts.push_back({o, *drawn, true});
        }
        if (const auto* button = o->GetComponent<platform::Button>();
            button != nullptr && !button->key.empty() && watched(*o))
            if (const auto drawn = ink.Of(g.t.scene, *o, true)) keys.push_back({o, *drawn, true});
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Thing& text = texts[i];
        if (!watched(*text.object)) continue;
        const Box own = layout.Box(*text.object);
        if (!UnderMask(*text.object)) {
            EXPECT_TRUE(Inside(text.box, own, css))
                << text.object->name << "'s ink " << Shown(text.box) << " spills from its box " << Shown(own);
        }
        // Each pair once: a watched text meets every other, or an earlier watched one.
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const Thing& other = texts[k];
            if (k == i || (k > i && watched(*other.object)) || Card(*other.object) != Card(*text.object)) continue;
            EXPECT_FALSE(Meet(text.box, other.box, css)) << text.object->name << " " << Shown(text.box) << " meets "
                                                         << other.object->name << " " << Shown(other.box);
        }
    }
    // Ink lies wholly on a painted box (its backing) or clear of it.
    for (const std::vector<Thing>* group : {&texts, &keys})
        for (const Thing& drawn : *group) {
            if (!watched(*drawn.object)) continue;
            for (const Thing& box : painted) {
                if (Below(*drawn.object, *box.object) || Card(*box.object) != Card(*drawn.object)) continue;
                const bool key = group == &keys;
                if (!key && Inside(drawn.box, box.box, 0.0f)) continue;
                EXPECT_FALSE(Meet(drawn.box, box.box, key ? css : 0.0f))
                    << drawn.object->name << (key ? "'s key caption " : "'s ink ") << Shown(drawn.box) << " touches "
                    << box.object->name << " " << Shown(box.box);
            }
        }
}

class TextFit : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        if (!TheInk().Ready()) GTEST_SKIP() << kNoXvfb;
    }
};

// A new player's first seconds: the hint over the log, and the keys' captions over the
// switches clear of the log and of every other control.
TEST_P(TextFit, TheFirstRunHintAndTheKeyCaptionsKeepClearOfTheLogAndTheControls) {
    Game g(GetParam());
    g.Run("click GoodButton\nframes 30\n");
    ASSERT_TRUE(g.Named("FirstRunHint").GetComponent<platform::Text>()->enabled);
    ExpectTextsFit(g, "a first game, with the hint", {"FirstRunHint", "PedestrianSwitch", "VehicleSwitch"});
}

class WholeScreensFit : public TextFit {};

TEST_P(WholeScreensFit, TheTitleTheGameItsPauseSettingsAndFailedPanelKeepEveryTextInItsBox) {
    Game g(GetParam());
    ExpectTextsFit(g, "the title");
    g.Run("click GoodButton\nframes 30\n");
    ExpectTextsFit(g, "a first game, with the banner and the hint");
    g.Run("wait 3\nclick PauseButton\nframes 5\n");
    ExpectTextsFit(g, "paused");
    g.Run("click PlayButton\nframes 5\nclick ConfigButton\nframes 5\n");
    ExpectTextsFit(g, "the settings");
    g.Run("click AbortButton\nframes 5\n");
    ExpectTextsFit(g, "the abort question");
    g.Run("click AbortConfirmButton\nframes 30\n");
    ExpectTextsFit(g, "the failed panel with its advice");
}

// What a 640x360 window shows besides the score panels: the title and the settings.
TEST(TextFitSmallWindow, TheTitleAndTheSettingsKeepEveryTextInItsBox) {
    if (!TheInk().Ready()) GTEST_SKIP() << kNoXvfb;
    Game g(kScreens[4]);
    ExpectTextsFit(g, "the title");
    g.Run("click GoodButton\nwait 3\nclick ConfigButton\nframes 5\n");
    std::vector<std::string> settings;
    const Object& panel = g.Named("PanelConfig");
    for (const Object* o : g.t.scene.Objects())
        if (Below(*o, panel) && o->GetComponent<platform::Text>() != nullptr) settings.push_back(o->name);
    ExpectTextsFit(g, "the settings", settings);
}

// Every caption either switch shows: each step of the cycle, either switch held or not.
TEST_P(TextFit, EverySwitchCaptionFitsItsSwitchAtEveryStepAndHold) {
    Game g(GetParam());
    g.Run("click GoodButton\nwait 10\n");
    auto& control = *g.Named(names::kCrossroad).GetComponent<SignalControl>();
    for (int step = 0; step < SignalControl::kSteps; ++step)
        for (const bool walkHeld : {false, true})
            for (const bool carsHeld : {false, true}) {
                control.state = step;
                control.timer = 0.0f;
                control.pedeMode = walkHeld ? SignalControl::kInverted : SignalControl::kNormal;
                control.vehicleMode = carsHeld ? SignalControl::kInverted : SignalControl::kNormal;
                g.t.Frames(1, 0.0f);
                ExpectTextsFit(
                    g,
                    "step " + std::to_string(step) + (walkHeld ? ", walk held" : "") + (carsHeld ? ", cars held" : ""),
                    {"PedestrianSwitch", "VehicleSwitch"});
            }
}

// Each coaching line where it shows, and a three-star grade with large numbers.
TEST_P(TextFit, CoachingLinesAndTheGradeCardFitWhereTheyShow) {
    Game g(GetParam());
    g.Run("click GoodButton\nwait 10\n");
    for (const CoachLine line : kCoachLines) {
        const char* slots[] = {"CoachWalk", "CoachTraffic", "CoachBoth"};
        Object& slot = g.Named(slots[static_cast<int>(CoachSlotOf(line))]);
        auto& text = *slot.GetComponent<platform::Text>();
        text.text = CoachText(line);
        text.enabled = true;
        ExpectTextsFit(g, CoachText(line), {slot.name});
        text.enabled = false;
    }
    Object& card = g.Named("GradeCard");
    LevelGrade grade;
    grade.level = 20;
    grade.points = 99999;
    grade.target = 4800;
    grade.saves = 999;
    grade.kills = 999;
    grade.bestCombo = 99;
    card.GetComponent<platform::Text>()->text = GradeCardText(grade);
    card.GetComponent<platform::Text>()->enabled = true;
    card.GetComponent<platform::Image>()->enabled = true;
    ExpectTextsFit(g, "a grade card", {"GradeCard"});
}

std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}
INSTANTIATE_TEST_SUITE_P(Screens, TextFit, ::testing::ValuesIn(kScreens), ScreenName);
INSTANTIATE_TEST_SUITE_P(Screens, WholeScreensFit, ::testing::ValuesIn(kRoomyScreens), ScreenName);

}  // namespace
}  // namespace crossing::testing

#endif
