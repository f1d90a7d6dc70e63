/*
 * Tests the settings panel through its widgets, the shared game state, the camera controller and
 * the stored preferences. Panel builds all of these with nothing stored; a test then fills the
 * store if it needs to, calls LoadConfig, and changes widgets as a player would. A change runs its
 * Config handler, which updates the live value and saves changed settings under their keys, with a
 * "configured" mark. Loading checks stored values against the kConfigSettings table, and some
 * tests walk that table, so a setting added there is covered but also needs an entry in kStored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/game_context.h"
#include "platform/runtime/quality_settings.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "program/game_hooks.h"
#include "settings/camera_controller.h"
#include "settings/config.h"
#include "settings/config_settings.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

using platform::Button;
using platform::Object;
using platform::Slider;
using platform::Toggle;

// The settings panel with its widgets wired as the scene wires them, and the camera pivot.
// The panel only writes the settings: no player of sound is here. No frame is run unless
// a test asks.
struct Panel {
    // Declaration order matters: the scene and shared state come from t, and the widgets and
    // Config are made from the scene in the order they stand here.
    testing::TestScene t;
    platform::Scene& scene = t.scene;
    SharedGameState& game = scene.Shared<SharedGameState>();

    // Holds the camera direction and the two speeds; the other settings live in the shared game
    // state.
    CameraController& orbit = scene.CreateObject("CameraPivot").AddComponent<CameraController>();

    // The ranges are written by hand here; a later test checks that the game's own panel uses the
    // ranges of the settings table.
    Slider& rotateSpeed = Widget<Slider>("RotateSpeedSlider", 0.0f, 20.0f);
    Slider& upDownSpeed = Widget<Slider>("UpDownSpeedSlider", 0.0f, 20.0f);
    Slider& bgm = Widget<Slider>("BGMSlider", 0.0f, 1.0f);
    Slider& sfx = Widget<Slider>("SFXSlider", 0.0f, 1.0f);
    Slider& quality = Widget<Slider>("QualitySlider", 0.0f, 5.0f);
    Toggle& autoCamera = Widget<Toggle>("AutoCameraToggle");
    Toggle& clockwise = Widget<Toggle>("ClockwiseToggle");
    Toggle& sound = Widget<Toggle>("SoundToggle");
    Toggle& ambient = Widget<Toggle>("AmbientToggle");
    Toggle& lefthand = Widget<Toggle>("LeftTrafficToggle");
    Toggle& ragdoll = Widget<Toggle>("RagdollToggle");
    Toggle& wheel = Widget<Toggle>("WheelToggle");
    Button& nextBGM = Widget<Button>("NextBGMButton");
    Object& abortPanel = scene.CreateObject("AbortPanel");
    // Made before the panel's behaviour, which finds it when attached.
    platform::Text& label = scene.CreateObject("BGMtext").AddComponent<platform::Text>();
    // The name of this object opens the log line about an unwired widget.
    Object& panelObject = scene.CreateObject("PanelConfig");
    Config& config = panelObject.AddComponent<Config>();

    Panel() {
        config.cameraPivot = orbit.GetObject().Ref();
        config.rotateSpeedSlider = rotateSpeed.GetObject().Ref();
        config.upDownSpeedSlider = upDownSpeed.GetObject().Ref();
        config.bgmSlider = bgm.GetObject().Ref();
        config.sfxSlider = sfx.GetObject().Ref();
        config.qualitySlider = quality.GetObject().Ref();
        config.autoCameraCheck = autoCamera.GetObject().Ref();
        config.clockwiseCheck = clockwise.GetObject().Ref();
        config.soundCheck = sound.GetObject().Ref();
        config.ambientCheck = ambient.GetObject().Ref();
        config.lefthandCheck = lefthand.GetObject().Ref();
        config.ragdollCheck = ragdoll.GetObject().Ref();
        config.wheelCheck = wheel.GetObject().Ref();
        config.nextBGM = nextBGM.GetObject().Ref();
        config.abortPnl = abortPanel.Ref();

        Wire(rotateSpeed, &Config::CameraRotateSpeed);
        Wire(upDownSpeed, &Config::CameraUpDownSpeed);
        Wire(bgm, &Config::BGMvolume);
        Wire(sfx, &Config::SFXvolume);
        Wire(quality, &Config::Quality);
        Wire(autoCamera, &Config::AutoCamera);
        Wire(clockwise, &Config::RotateClockwise);
        Wire(sound, &Config::Sound);
        Wire(ambient, &Config::Ambient);
        Wire(lefthand, &Config::TrafficChange);
        Wire(ragdoll, &Config::RagDoll);
        Wire(wheel, &Config::RotateTires);
        // The callbacks keep a pointer to this Panel, so it must stay where it was built; the
        // tests hold it as a local variable.
        nextBGM.onClick.push_back([this] { config.NextBGM(); });
    }

    // Writes each value as the kind it holds, int or float, because loading and comparing depend
    // on the kind. A key stored twice keeps the later value, which lets a test store kStored and
    // then replace single entries.
    void Store(const std::vector<std::pair<std::string, platform::PreferenceValue>>& entries) {
        for (const auto& [key, value] : entries) {
            if (const int* i = std::get_if<int>(&value))
                t.prefs.SetInt(key, *i);
            else
                t.prefs.SetFloat(key, std::get<float>(value));
        }
    }

private:
    // The arguments go on to AddComponent: a slider gets its range, a toggle or button gets none.
    template <class W, class... Args>
    W& Widget(const char* name, Args... args) {
        return scene.CreateObject(name).AddComponent<W>(args...);
    }
    template <class W>
    void Wire(W& widget, void (Config::*handler)()) {
        // The auto parameter takes a slider's number or a toggle's flag, and drops it: the
        // handlers have no parameter.
        widget.onChange.push_back([this, handler](auto) { (config.*handler)(); });
    }
};

// A whole configuration unlike the first-run defaults in every entry.
const std::vector<std::pair<std::string, platform::PreferenceValue>> kStored = {
    {"configured", 1},   {"autoCam", 1}, {"clockwise", -2},  {"rotateSpeed", 7.5f}, {"upDownSpeed", 2.5f},
    {"sound", 1},        {"ambient", 0}, {"bgmNum", 2},      {"volumeSE", 0.8f},    {"volumeBGM", 0.3f},
    {"leftTraffic", -1}, {"ragDoll", 0}, {"rotateTires", 0}, {"graphics", 1},
};

TEST(Config, FirstStartSetsDefaultsAndStoresNothing) {
    Panel p;
    // Level 1 differs from the default quality of 3, so a load that applied the default would be
    // noticed at the end.
    p.scene.Shared<platform::QualitySettings>().SetLevel(1, p.scene.log);

    p.config.LoadConfig();

    EXPECT_FALSE(p.game.autoCameraOn);
    // 2 stands for clockwise and -2 for the other way; the toggle shows this as on or off.
    EXPECT_EQ(p.orbit.clockwise, 2);
    EXPECT_FLOAT_EQ(p.orbit.rotateSpeed, 5.0f);
    EXPECT_FLOAT_EQ(p.orbit.upDownSpeed, 5.0f);
    EXPECT_EQ(p.game.soundOn, 1);
    EXPECT_TRUE(p.game.ambientOn);
    EXPECT_EQ(p.game.bgmNumber, 0);
    EXPECT_FLOAT_EQ(p.game.volume3DSE, 0.5f);
    // Has no key of its own: it is half of volume3DSE, here 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(p.game.volume2DSE, 0.25f);
    EXPECT_FLOAT_EQ(p.game.volumeBGM, 0.5f);
    EXPECT_EQ(p.game.leftTraffic, 1);
    EXPECT_TRUE(p.game.ragDollOn);
    EXPECT_TRUE(p.game.rotateTiresOn);
    EXPECT_EQ(p.game.graphicsQuality, 3);

    EXPECT_FALSE(p.autoCamera.IsOn());
    EXPECT_TRUE(p.clockwise.IsOn());
    // Automatic camera is off, so the widgets that steer it are locked, though they still show
    // their values.
    EXPECT_FALSE(p.clockwise.AcceptsInput());
    EXPECT_FALSE(p.rotateSpeed.AcceptsInput());
    EXPECT_FALSE(p.upDownSpeed.AcceptsInput());
    EXPECT_FLOAT_EQ(p.rotateSpeed.Value(), 5.0f);
    EXPECT_FLOAT_EQ(p.upDownSpeed.Value(), 5.0f);
    EXPECT_TRUE(p.sound.IsOn());
    EXPECT_TRUE(p.bgm.AcceptsInput());
    EXPECT_TRUE(p.sfx.AcceptsInput());
    EXPECT_TRUE(p.ambient.AcceptsInput());
    EXPECT_TRUE(p.nextBGM.AcceptsInput());
    EXPECT_FLOAT_EQ(p.bgm.Value(), 0.5f);
    EXPECT_FLOAT_EQ(p.sfx.Value(), 0.5f);
    EXPECT_TRUE(p.ambient.IsOn());
    EXPECT_TRUE(p.lefthand.IsOn());
    EXPECT_TRUE(p.ragdoll.IsOn());
    EXPECT_TRUE(p.wheel.IsOn());
    // The label counts from 1, so track 0 is shown as 1.
    EXPECT_EQ(p.label.text, "改变音乐>  1");
    EXPECT_FLOAT_EQ(p.quality.Value(), 3.0f);

    EXPECT_TRUE(p.t.prefs.All().empty());
    EXPECT_TRUE(p.scene.log.Contains("Configure set to default"));
    // The quality level is not touched on this path.
    EXPECT_EQ(p.scene.Shared<platform::QualitySettings>().Level(), 1);
}

TEST(Config, StoredConfigurationLoadsEverythingAndWritesNothing) {
    Panel p;
    p.Store(kStored);
    // A copy of the store, so a key that loading added, removed or changed shows up in the
    // comparison below.
    const auto before = p.t.prefs.All();

    p.config.LoadConfig();

    EXPECT_TRUE(p.game.autoCameraOn);
    EXPECT_EQ(p.orbit.clockwise, -2);
    EXPECT_FLOAT_EQ(p.orbit.rotateSpeed, 7.5f);
    EXPECT_FLOAT_EQ(p.orbit.upDownSpeed, 2.5f);
    EXPECT_EQ(p.game.soundOn, 1);
    EXPECT_FALSE(p.game.ambientOn);
    EXPECT_EQ(p.game.bgmNumber, 2);
    EXPECT_FLOAT_EQ(p.game.volume3DSE, 0.8f);
    EXPECT_FLOAT_EQ(p.game.volume2DSE, 0.4f);
    EXPECT_FLOAT_EQ(p.game.volumeBGM, 0.3f);
    EXPECT_EQ(p.game.leftTraffic, -1);
    EXPECT_FALSE(p.game.ragDollOn);
    EXPECT_FALSE(p.game.rotateTiresOn);
    EXPECT_EQ(p.game.graphicsQuality, 1);
    EXPECT_EQ(p.scene.Shared<platform::QualitySettings>().Level(), 1);
    EXPECT_TRUE(p.scene.log.Contains("Data Loaded"));
    EXPECT_EQ(p.t.prefs.All(), before);

    EXPECT_TRUE(p.autoCamera.IsOn());
    EXPECT_FALSE(p.clockwise.IsOn());
    EXPECT_TRUE(p.clockwise.AcceptsInput());
    EXPECT_TRUE(p.rotateSpeed.AcceptsInput());
    EXPECT_FLOAT_EQ(p.rotateSpeed.Value(), 7.5f);
    EXPECT_FLOAT_EQ(p.upDownSpeed.Value(), 2.5f);
    EXPECT_FLOAT_EQ(p.sfx.Value(), 0.8f);
    EXPECT_FLOAT_EQ(p.bgm.Value(), 0.3f);
    EXPECT_FALSE(p.ambient.IsOn());
    EXPECT_FALSE(p.lefthand.IsOn());
    EXPECT_FALSE(p.ragdoll.IsOn());
    EXPECT_FALSE(p.wheel.IsOn());
    EXPECT_EQ(p.label.text, "改变音乐>  3");
    EXPECT_FLOAT_EQ(p.quality.Value(), 1.0f);
}

TEST(Config, StoredSoundOtherThanOneLocksTheSoundWidgets) {
    Panel p;
    p.Store(kStored);
    // Ambience is stored as on, so its locked toggle below is due to the sound setting.
    p.Store({{"sound", 0}, {"ambient", 1}});

    p.config.LoadConfig();

    EXPECT_EQ(p.game.soundOn, 0);
    EXPECT_FALSE(p.sound.IsOn());
    EXPECT_FALSE(p.bgm.AcceptsInput());
    EXPECT_FALSE(p.sfx.AcceptsInput());
    EXPECT_FALSE(p.ambient.AcceptsInput());
    EXPECT_FALSE(p.nextBGM.AcceptsInput());
}

TEST(Config, TrackLabelOfTheLargestStoredNumberDoesNotOverflow) {
    Panel p;
    p.Store(kStored);
    // The label shows the number plus 1, and INT_MAX + 1 does not fit an int, so the sum has to be
    // made in a wider type to give 2147483648.
    p.Store({{"bgmNum", INT_MAX}});
    p.config.LoadConfig();
    EXPECT_EQ(p.label.text, "改变音乐>  2147483648");
}

TEST(Config, SoundOffKeepsTheVolumesAndOnTakesTheMusicSlider) {
    Panel p;
    p.config.LoadConfig();
    ASSERT_EQ(p.game.soundOn, 1);

    p.sound.UserSet(false);

    EXPECT_EQ(p.game.soundOn, 0);
    EXPECT_FLOAT_EQ(p.game.volumeBGM, 0.5f);
    EXPECT_FLOAT_EQ(p.game.volume3DSE, 0.5f);
    EXPECT_FALSE(p.bgm.AcceptsInput());
    EXPECT_FALSE(p.sfx.AcceptsInput());
    EXPECT_FALSE(p.ambient.AcceptsInput());
    EXPECT_FALSE(p.nextBGM.AcceptsInput());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(p.t.prefs.GetInt("sound", -1), 0);
    EXPECT_EQ(p.t.prefs.GetInt("configured"), 1);

    // The slider takes no input while the sound is off, so the test moves it in code. Turning the
    // sound on then reads 0.7 from it instead of going back to 0.5.
    p.bgm.SetValue(0.7f);
    p.sound.UserSet(true);

    EXPECT_EQ(p.game.soundOn, 1);
    EXPECT_FLOAT_EQ(p.game.volumeBGM, 0.7f);
    EXPECT_TRUE(p.bgm.AcceptsInput());
    EXPECT_TRUE(p.nextBGM.AcceptsInput());
    EXPECT_EQ(p.t.prefs.GetInt("sound"), 1);
}

TEST(Config, AmbienceToggleOffTurnsOnlyTheAmbienceOff) {
    Panel p;
    p.config.LoadConfig();
    p.ambient.UserSet(false);
    EXPECT_FALSE(p.game.ambientOn);
    EXPECT_EQ(p.game.soundOn, 1);
    EXPECT_FLOAT_EQ(p.game.volumeBGM, 0.5f);
    EXPECT_EQ(p.t.prefs.GetInt("ambient", -1), 0);
}

TEST(Config, EffectVolumeIsStoredAndLoadedAgainAfterARestart) {
    Panel first;
    first.config.LoadConfig();
    // The half-volume rule applies again: 0.8 gives 0.4 for the second effect volume, and only the
    // first one is written to the store.
    first.sfx.UserSet(0.8f);

    EXPECT_FLOAT_EQ(first.game.volume3DSE, 0.8f);
    EXPECT_FLOAT_EQ(first.game.volume2DSE, 0.4f);
    // Only what the player changed is written, so another copy's settings survive.
    const auto stored = first.t.prefs.All();
    EXPECT_EQ(stored, (std::map<std::string, platform::PreferenceValue>{{"configured", 1}, {"volumeSE", 0.8f}}));

    // The second Panel has preferences of its own, so only the entries copied over carry across
    // the restart.
    Panel second;
    for (const auto& [key, value] : stored) second.Store({{key, value}});
    second.config.LoadConfig();
    EXPECT_TRUE(second.scene.log.Contains("Data Loaded"));
    EXPECT_FLOAT_EQ(second.game.volume3DSE, 0.8f);
    EXPECT_FLOAT_EQ(second.game.volume2DSE, 0.4f);
    EXPECT_FLOAT_EQ(second.sfx.Value(), 0.8f);
    EXPECT_EQ(second.game.graphicsQuality, 3);
}

TEST(Config, CameraWidgetsWriteTheOrbitControllerAndAreOfferedOnlyWithAutoCamera) {
    Panel p;
    p.config.LoadConfig();

    // Comes first, because the sliders and the direction toggle are locked until the automatic
    // camera is on.
    p.autoCamera.UserSet(true);
    EXPECT_TRUE(p.game.autoCameraOn);
    EXPECT_TRUE(p.rotateSpeed.AcceptsInput());
    EXPECT_TRUE(p.upDownSpeed.AcceptsInput());
    EXPECT_TRUE(p.clockwise.AcceptsInput());

    p.rotateSpeed.UserSet(12.0f);
    p.upDownSpeed.UserSet(4.0f);
    p.clockwise.UserSet(false);
    EXPECT_FLOAT_EQ(p.orbit.rotateSpeed, 12.0f);
    EXPECT_FLOAT_EQ(p.orbit.upDownSpeed, 4.0f);
    // Switching clockwise off turns the sign round and keeps the amount: 2 becomes -2.
    EXPECT_EQ(p.orbit.clockwise, -2);
    EXPECT_EQ(p.t.prefs.GetInt("clockwise"), -2);
    EXPECT_FLOAT_EQ(p.t.prefs.GetFloat("rotateSpeed"), 12.0f);

    p.autoCamera.UserSet(false);
    EXPECT_FALSE(p.rotateSpeed.AcceptsInput());
    EXPECT_FALSE(p.clockwise.AcceptsInput());
    // Values chosen earlier stay in force.
    EXPECT_FLOAT_EQ(p.orbit.rotateSpeed, 12.0f);
    EXPECT_EQ(p.t.prefs.GetInt("autoCam", -1), 0);
}

TEST(Config, TrafficRagdollAndWheelTogglesAreStored) {
    Panel p;
    p.config.LoadConfig();
    p.lefthand.UserSet(false);
    p.ragdoll.UserSet(false);
    p.wheel.UserSet(false);
    EXPECT_EQ(p.game.leftTraffic, -1);
    EXPECT_FALSE(p.game.ragDollOn);
    EXPECT_FALSE(p.game.rotateTiresOn);
    EXPECT_EQ(p.t.prefs.GetInt("leftTraffic"), -1);
    EXPECT_EQ(p.t.prefs.GetInt("ragDoll", -1), 0);
    EXPECT_EQ(p.t.prefs.GetInt("rotateTires", -1), 0);
}

TEST(Config, NextTrackButtonAdvancesAndWrapsFromTheFourthTrack) {
    struct Case {
        int from;
        int to;
        const char* label;
    };
    // One plain step and the wrap: 0 goes to 1, and 3, the last of the four tracks, goes back to
    // 0. The label shows one more than the number.
    for (const Case& c : {Case{0, 1, "改变音乐>  2"}, Case{3, 0, "改变音乐>  1"}}) {
        SCOPED_TRACE(c.from);
        Panel p;
        p.config.LoadConfig();
        p.game.bgmNumber = c.from;
        // As if the player had gone to that track.
        p.config.SaveConfig();

        // A press and its release count as one click: from 0 the track must be 1, not 2.
        p.nextBGM.Press();
        p.nextBGM.Release();

        EXPECT_EQ(p.game.bgmNumber, c.to);
        EXPECT_EQ(p.label.text, c.label);
        EXPECT_EQ(p.t.prefs.GetInt("bgmNum", -1), c.to);
    }
}

TEST(Config, QualitySliderLevelIsTruncatedAppliedAndStored) {
    Panel p;
    p.config.LoadConfig();
    // The slider holds a fraction, and the level is cut, not rounded: 2.9 gives 2 where rounding
    // would give 3.
    p.quality.UserSet(2.9f);
    EXPECT_EQ(p.game.graphicsQuality, 2);
    EXPECT_EQ(p.scene.Shared<platform::QualitySettings>().Level(), 2);
    EXPECT_EQ(p.t.prefs.GetInt("graphics"), 2);
}

TEST(Config, StoredQualityOutOfRangeIsClampedWhereAppliedButKeptInTheStore) {
    struct Case {
        int stored;
        int applied;
    };
    // The levels run from 0 to 5, so 9 is applied as 5 and -4 as 0. The game state and the store
    // keep the number as it was.
    for (const Case& c : {Case{9, 5}, Case{-4, 0}}) {
        SCOPED_TRACE(c.stored);
        Panel p;
        p.Store(kStored);
        p.Store({{"graphics", c.stored}});

        p.config.LoadConfig();

        EXPECT_EQ(p.scene.Shared<platform::QualitySettings>().Level(), c.applied);
        EXPECT_EQ(p.game.graphicsQuality, c.stored);
        EXPECT_EQ(p.t.prefs.GetInt("graphics"), c.stored);
        EXPECT_TRUE(p.scene.log.Contains("Quality level " + std::to_string(c.stored) + " does not exist; using " +
                                         std::to_string(c.applied) + "."));
    }
}

// Flags, the track and the quality level are taken as stored, as they always were: a flag
// is on only when 1, and the music player and the quality setting keep the others in range.
TEST(Config, FlagsTrackAndQualityAreTakenAsStoredWithoutALine) {
    Panel p;
    p.Store(kStored);
    // 7 and -1 are whole numbers but not 1, and autoCam holds a float, so all three flags are off.
    // Track 9 is past the last one, 3, and is still loaded unchanged.
    p.Store({{"ambient", 7}, {"ragDoll", -1}, {"bgmNum", 9}, {"autoCam", 0.5f}});
    p.config.LoadConfig();
    EXPECT_FALSE(p.game.ambientOn);
    EXPECT_FALSE(p.game.ragDollOn);
    EXPECT_FALSE(p.game.autoCameraOn);
    EXPECT_EQ(p.game.bgmNumber, 9);
    // Looks for the opening words that the lines about refused values share.
    for (const std::string& line : p.scene.log.Lines())
        EXPECT_EQ(line.find("Stored setting"), std::string::npos) << line;
}

// What a hostile or damaged store may hold for one key. Whatever it is, that key takes its
// first-run value with one developer-log line naming it, and every other key still loads.
TEST(Config, AStoredValueNoWidgetCouldProduceTakesItsDefaultWithOneLineNamingTheKey) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* key;
        std::optional<platform::PreferenceValue> stored;  // nullopt: the key is missing
        const char* line;
    };
    // The expected line names the key, the bad value, the accepted range or pair, and the default
    // used instead. The cases cover numbers that are not finite, numbers outside a range, and
    // numbers that miss a permitted pair, such as 0 for clockwise. INT_MAX under volumeBGM is an
    // int under a float key and is refused for its range.
    const Case cases[] = {
        {"rotateSpeed", nan, "Stored setting \"rotateSpeed\" is nan, not a number from 0 to 20; using 5 instead"},
        {"rotateSpeed", inf, "Stored setting \"rotateSpeed\" is inf, not a number from 0 to 20; using 5 instead"},
        {"rotateSpeed", 1e30f, "Stored setting \"rotateSpeed\" is 1e+30, not a number from 0 to 20; using 5 instead"},
        {"upDownSpeed", -inf, "Stored setting \"upDownSpeed\" is -inf, not a number from 0 to 20; using 5 instead"},
        {"upDownSpeed", -0.5f, "Stored setting \"upDownSpeed\" is -0.5, not a number from 0 to 20; using 5 instead"},
        {"volumeSE", 1.5f, "Stored setting \"volumeSE\" is 1.5, not a number from 0 to 1; using 0.5 instead"},
        {"volumeBGM", nan, "Stored setting \"volumeBGM\" is nan, not a number from 0 to 1; using 0.5 instead"},
        {"volumeBGM", INT_MAX,
         "Stored setting \"volumeBGM\" is 2147483647, not a number from 0 to 1; using 0.5 instead"},
        {"clockwise", 0, "Stored setting \"clockwise\" is 0, not -2 or 2; using 2 instead"},
        {"clockwise", 1, "Stored setting \"clockwise\" is 1, not -2 or 2; using 2 instead"},
        {"clockwise", 2.5f, "Stored setting \"clockwise\" is 2.5, not -2 or 2; using 2 instead"},
        {"sound", 5, "Stored setting \"sound\" is 5, not a whole number from 0 to 1; using 1 instead"},
        {"sound", -1, "Stored setting \"sound\" is -1, not a whole number from 0 to 1; using 1 instead"},
        {"leftTraffic", 0, "Stored setting \"leftTraffic\" is 0, not -1 or 1; using 1 instead"},
        {"leftTraffic", INT_MIN, "Stored setting \"leftTraffic\" is -2147483648, not -1 or 1; using 1 instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Panel p;
        // The key under test is left out first, so an empty stored value in a case means a missing
        // key, not the one from kStored.
        for (const auto& [key, value] : kStored)
            if (key != c.key) p.Store({{key, value}});
        if (c.stored) p.Store({{c.key, *c.stored}});

        p.config.LoadConfig();

        const std::string quoted = std::string("\"") + c.key + "\"";
        std::vector<std::string> named;
        for (const std::string& line : p.scene.log.Lines())
            if (line.find(quoted) != std::string::npos) named.push_back(line);
        // Comparing with a list of one checks the wording and also that there is exactly one such
        // line.
        EXPECT_EQ(named, std::vector<std::string>{c.line});
        // Goes through the whole table: the setting under test must have its first-run value, and
        // each other setting the value from kStored.
        for (const ConfigSetting& setting : kConfigSettings)
            std::visit(
                [&]<class Owner, class Value>(const SettingField<Owner, Value>& f) {
                    // A setting belongs either to the shared game state or to the camera
                    // controller. The choice is made at compile time, because the unused branch
                    // would assign a pointer of the wrong type.
                    Owner* owner = nullptr;
                    if constexpr (std::is_same_v<Owner, SharedGameState>)
                        owner = &p.game;
                    else
                        owner = &p.orbit;
                    if (setting.key == std::string(c.key)) {
                        EXPECT_EQ(owner->*f.member, f.firstRun) << setting.key;
                        // Leaves only this visit; the loop goes on to the next setting.
                        return;
                    }
                    // The search result is used without a check, so kStored must have an entry for
                    // each setting in the table.
                    const platform::PreferenceValue kept =
                        std::find_if(kStored.begin(), kStored.end(), [&](const auto& e) {
                            return e.first == setting.key;
                        })->second;
                    // Floats must come back exactly; flags are stored as int 0 or 1 and are cast
                    // to bool before the comparison.
                    if constexpr (std::is_same_v<Value, float>)
                        EXPECT_EQ(owner->*f.member, std::get<float>(kept)) << setting.key;
                    else
                        EXPECT_EQ(owner->*f.member, static_cast<Value>(std::get<int>(kept))) << setting.key;
                },
                setting.field);
        EXPECT_TRUE(p.scene.log.Contains("Data Loaded"));
    }
}

// The defaults that replace a hostile store give the junction as built and a sweeping camera.
TEST(Config, ACollapsingTrafficSideOrBlankingCameraSpeedIsNotUsed) {
    Panel p;
    p.Store(kStored);
    p.Store({{"leftTraffic", 0}, {"rotateSpeed", std::numeric_limits<float>::quiet_NaN()}, {"sound", 9}});
    p.config.LoadConfig();
    EXPECT_EQ(p.game.leftTraffic, kLeftHandTraffic);
    EXPECT_TRUE(p.lefthand.IsOn());
    EXPECT_FLOAT_EQ(p.orbit.rotateSpeed, 5.0f);
    EXPECT_FLOAT_EQ(p.rotateSpeed.Value(), 5.0f);
    EXPECT_EQ(p.game.soundOn, kSoundOn);
    EXPECT_TRUE(p.sound.IsOn());
}

// The widgets the game builds produce exactly what the table accepts.
TEST(Config, TheSettingsPanelSlidersSpanTheTableRanges) {
    // Uses the scene the game itself builds, not the Panel above, whose slider ranges are written
    // by hand and would prove nothing about the game.
    const platform::GameHooks game = CrossingHooks();
    testing::TestScene t;
    game.registerScenes(t.scene);
    t.scene.LoadScene(game.headlessScene);
    t.scene.ProcessSceneLoad();
    Config* config = nullptr;
    for (Object* o : t.scene.Objects())
        if (auto* found = o->GetComponent<Config>()) config = found;
    ASSERT_NE(config, nullptr);
    struct Case {
        const char* key;
        const platform::ObjectRef& slider;
    };
    for (const Case& c :
         {Case{"rotateSpeed", config->rotateSpeedSlider}, Case{"upDownSpeed", config->upDownSpeedSlider},
          Case{"volumeSE", config->sfxSlider}, Case{"volumeBGM", config->bgmSlider}}) {
        SCOPED_TRACE(c.key);
        const auto* slider = platform::ComponentOf<Slider>(c.slider);
        ASSERT_NE(slider, nullptr);
        const ConfigSetting& setting =
            *std::find_if(kConfigSettings.begin(), kConfigSettings.end(),
                          [&](const ConfigSetting& s) { return s.key == std::string(c.key); });
        std::visit(
            [&](const auto& f) {
                // The lambda is compiled for each kind of setting in the table, flags included, so
                // the limits are cast to float for the comparison.
                EXPECT_EQ(slider->minValue, static_cast<float>(f.low));
                EXPECT_EQ(slider->maxValue, static_cast<float>(f.high));
                EXPECT_EQ(f.check, StoredCheck::Between);
            },
            setting.field);
        // Whole-number steps would keep values such as 7.5 or 0.25 from being chosen.
        EXPECT_FALSE(slider->wholeNumbers);
    }
}

TEST(Config, AbortConfirmationOpensOnlyWhilePlaying) {
    struct Case {
        GameState state;
        bool shown;
    };
    for (const Case& c :
         {Case{GameState::TITLE, false}, Case{GameState::PLAYING, true}, Case{GameState::TIMEOUT, false},
          Case{GameState::CLEAR, false}, Case{GameState::GAMEOVER, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Panel p;
        // A new object starts active and no frame is run here, so the panel is hidden by hand
        // before the check.
        p.abortPanel.SetActive(false);
        p.game.state = c.state;

        EXPECT_EQ(p.scene.Send(p.panelObject, "AbortPanelOn"), 1);

        EXPECT_EQ(p.abortPanel.ActiveSelf(), c.shown);
        EXPECT_TRUE(p.t.prefs.All().empty());
    }
}

TEST(Config, AbortConfirmationStartsHiddenAndClosesByName) {
    Panel p;
    // The first frame hides the confirmation; before it the object is active, as it was made.
    p.t.Frames(1);
    EXPECT_FALSE(p.abortPanel.ActiveSelf());

    p.game.state = GameState::PLAYING;
    p.config.AbortPanelOn();
    ASSERT_TRUE(p.abortPanel.ActiveSelf());
    EXPECT_EQ(p.scene.Send(p.panelObject, "AbortPanelOff"), 1);
    EXPECT_FALSE(p.abortPanel.ActiveSelf());
}

// Walks the settings table: the first run gives every field its table value, a save
// stores each under its key in its own kind, and a loaded configuration saves back as it was.
TEST(Config, EveryTableSettingRoundTripsThroughTheStoreInItsOwnKind) {
    Panel fresh;
    fresh.config.LoadConfig();
    fresh.config.SaveConfig();
    // Nothing changed yet: a default is no change, so only the mark is written.
    EXPECT_EQ(fresh.t.prefs.All(), (std::map<std::string, platform::PreferenceValue>{{"configured", 1}}));
    // The argument is used only for its type and may be null; the lambda picks the object of that
    // type, whose fields the setting's member pointer can reach.
    const auto owner = [&]<class Owner>(const Owner*) -> Owner* {
        if constexpr (std::is_same_v<Owner, SharedGameState>)
            return &fresh.game;
        else
            return &fresh.orbit;
    };
    for (const ConfigSetting& setting : kConfigSettings)
        std::visit(
            [&]<class Owner, class Value>(const SettingField<Owner, Value>& f) {
                // A reference, so the change below lands in the live setting that SaveConfig
                // reads.
                Value& field = owner(static_cast<const Owner*>(nullptr))->*f.member;
                EXPECT_EQ(field, f.firstRun) << setting.key;
                // Each value is moved off its default: a flag is flipped, a number goes up by 1.
                // leftTraffic becomes 2, which loading would refuse, but this panel is only saved
                // and never loaded again.
                if constexpr (std::is_same_v<Value, bool>)
                    field = !f.firstRun;
                else
                    field = f.firstRun + Value{1};
            },
            setting.field);
    fresh.config.SaveConfig();
    for (const ConfigSetting& setting : kConfigSettings)
        std::visit(
            [&]<class Owner, class Value>(const SettingField<Owner, Value>& f) {
                // The lookup throws if the save left the key out. The comparisons also cover the
                // kind, so an int 1 does not equal a float 1.
                const platform::PreferenceValue stored = fresh.t.prefs.All().at(setting.key);
                if constexpr (std::is_same_v<Value, float>)
                    EXPECT_EQ(stored, platform::PreferenceValue(f.firstRun + 1.0f)) << setting.key;
                else if constexpr (std::is_same_v<Value, bool>)
                    EXPECT_EQ(stored, platform::PreferenceValue(f.firstRun ? 0 : 1)) << setting.key;
                else
                    EXPECT_EQ(stored, platform::PreferenceValue(f.firstRun + 1)) << setting.key;
            },
            setting.field);
    // One entry for each setting and one for the "configured" mark, so a save adds nothing else.
    EXPECT_EQ(fresh.t.prefs.All().size(), kConfigSettings.size() + 1);

    Panel loaded;
    loaded.Store(kStored);
    loaded.config.LoadConfig();
    loaded.config.SaveConfig();
    // The sound entry is 1, the same as its first-run value, and has to survive the save: a key
    // already in the store stays even when it equals the default.
    const std::map<std::string, platform::PreferenceValue> expected(kStored.begin(), kStored.end());
    EXPECT_EQ(loaded.t.prefs.All(), expected);
}

// Another copy stored only what its player changed: every key it left out takes its first-run
// value, flags that start on included, without a line.
TEST(Config, KeysMissingFromAStoredConfigurationTakeTheirFirstRunValuesQuietly) {
    Panel p;
    p.Store({{"configured", 1}, {"volumeBGM", 0.25f}});
    p.config.LoadConfig();
    EXPECT_FLOAT_EQ(p.game.volumeBGM, 0.25f);
    EXPECT_TRUE(p.game.ambientOn);
    EXPECT_TRUE(p.game.ragDollOn);
    EXPECT_EQ(p.game.leftTraffic, 1);
    EXPECT_FLOAT_EQ(p.orbit.rotateSpeed, 5.0f);
    for (const std::string& line : p.scene.log.Lines())
        EXPECT_EQ(line.find("Stored setting"), std::string::npos) << line;
}

// A widget the scene left unwired is reported by name; the rest of the panel still works.
TEST(Config, AnUnwiredWidgetIsReportedAndTheOtherSettingsStillApply) {
    Panel p;
    // Emptied before the load, which is when the missing widget is reported.
    p.config.ragdollCheck = {};
    p.config.LoadConfig();
    EXPECT_TRUE(p.scene.log.Contains("PanelConfig: ragdollCheck does not lead to the object it needs"));
    EXPECT_TRUE(p.wheel.IsOn());

    // The handler is called directly because no widget leads to it now; the flag keeps its value
    // and the save still happens.
    p.config.RagDoll();
    EXPECT_TRUE(p.game.ragDollOn);
    EXPECT_EQ(p.t.prefs.GetInt("configured"), 1);
    p.wheel.UserSet(false);
    EXPECT_EQ(p.t.prefs.GetInt("rotateTires"), 0);
}

}  // namespace
}  // namespace crossing
