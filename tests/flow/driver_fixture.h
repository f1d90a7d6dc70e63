/*
 * Builds a scene around a real GameController in which a test can watch what the driver does.
 * DriverScene creates the objects the driver refers to, adds probes where it sends operations by
 * name, and installs a preference store that counts writes and flushes. The probes append to one
 * shared calls list, so it holds the order across objects. Seed stored values first, then call
 * Boot or BootAndSignIn, then act on gc and read game, calls, store and the widgets.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game_context.h"
#include "core/scene_names.h"
#include "flow/game_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "score/console.h"
#include "settings/camera_controller.h"
#include "settings/config.h"
#include "support/test_scene.h"

namespace crossing::testing {

// A store that remembers how many writes each flush made permanent.
class FlushRecordingStore final : public platform::PreferenceStore {
public:
    int GetInt(const std::string& key, int fallback = 0) const override { return inner.GetInt(key, fallback); }
    float GetFloat(const std::string& key, float fallback = 0.0f) const override {
        return inner.GetFloat(key, fallback);
    }
    // Counts a write even when the value is unchanged, so a needless write shows in the counts.
    void SetInt(const std::string& key, int value) override {
        inner.SetInt(key, value);
        ++unflushed;
    }
    void SetFloat(const std::string& key, float value) override {
        inner.SetFloat(key, value);
        ++unflushed;
    }
    bool HasKey(const std::string& key) const override { return inner.HasKey(key); }
    // A flush with nothing to write still records 0; an empty list therefore means that Flush was
    // not called at all.
    void Flush() override {
        writesPerFlush.push_back(unflushed);
        unflushed = 0;
    }
    std::map<std::string, platform::PreferenceValue> All() const override { return inner.All(); }

    // Tests seed stored values here, past the counters, so only writes made through the store
    // itself are counted.
    platform::MemoryPreferenceStore inner;
    int unflushed = 0;
    std::vector<int> writesPerFlush;
};

// One by-name call a probe received, with the level and state it saw.
struct ProbeCall {
    // Object name and operation joined by a dot, as in "SpawnPointA.StopSpawn".
    std::string call;
    int level = 0;
    GameState state = GameState::TITLE;
};

// Stands in for the panels, spawn points and tap prompt: records what the driver sends.
class Probe : public platform::Behaviour {
public:
    // Keeps a pointer to the caller's list, which must still exist whenever an operation arrives.
    explicit Probe(std::vector<ProbeCall>& calls) : calls_(&calls) {}

    const platform::OperationTable& Operations() const override {
        // One table serves all probes; the methods it names run on the probe that received the
        // call.
        static const platform::OperationTable table{
            platform::Op(names::kStartLevel, &Probe::StartLevel), platform::Op(names::kStartSpawn, &Probe::StartSpawn),
            platform::Op(names::kStopSpawn, &Probe::StopSpawn),   platform::Op(names::kMessageOn, &Probe::MessageOn),
            platform::Op(names::kMessageOff, &Probe::MessageOff),
        };
        return table;
    }

    void StartLevel() { Record(names::kStartLevel); }
    void StartSpawn() { Record(names::kStartSpawn); }
    void StopSpawn() { Record(names::kStopSpawn); }
    void MessageOn() { Record(names::kMessageOn); }
    void MessageOff() { Record(names::kMessageOff); }

private:
    void Record(const char* operation) {
        // Read at the moment of the call, so a test can tell whether it came before or after the
        // level or state changed.
        const SharedGameState& game = Game(*this);
        calls_->push_back({GetObject().name + "." + operation, game.level, game.state});
    }
    std::vector<ProbeCall>* calls_;
};

// The driver's object with its three sources and every object the driver touches; the
// settings panel is wired to real widgets so that its LoadConfig runs as in the game.
struct DriverScene {
    // Members are built from top to bottom, and the order matters: the store goes into the scene
    // before any component is added, and calls exists before the first Probed object takes its
    // address.
    TestScene ts;
    platform::Scene& scene = ts.scene;
    FlushRecordingStore& store = ProvideStore();
    std::vector<ProbeCall> calls;

    platform::Object& consoleObject = Make(names::kConsoleText);
    Console& console = consoleObject.AddComponent<Console>();
    platform::Text& consoleDisplay = consoleObject.AddComponent<platform::Text>();
    platform::Object& saveGUI = Probed(names::kSaveGUI);
    platform::Object& killGUI = Probed(names::kKillGUI);
    // Spawn points carry the tag, and A is made before B; the tests expect calls to arrive in that
    // order.
    platform::Object& spawnA = Probed("SpawnPointA", names::kSpawnPointTag);
    platform::Object& spawnB = Probed("SpawnPointB", names::kSpawnPointTag);
    platform::Object& tapMessage = Probed("TapMessage");
    platform::Object& levelStart = Make("LevelStart");
    platform::Text& banner = levelStart.AddComponent<platform::Text>();
    platform::Animator& bannerAnimation = levelStart.AddComponent<platform::Animator>();
    platform::Object& failedPanel = Make("FailedPanel");
    platform::Button& failedButton = failedPanel.AddComponent<platform::Button>();
    platform::Object& failedMessage = Make("FailedMessage", &failedPanel);
    platform::Object& inGamePanel = Make("InGamePanel");
    platform::Object& titlePanel = Make("TitlePanel");
    platform::Object& timerText = Make("TimerText");
    platform::Object& reversible = Make("Reversible");

    platform::Object& driverObject = Make(names::kGameController);
    platform::AudioSource& ambience = driverObject.AddComponent<platform::AudioSource>(Clip("Ambience", 10.0f), true);
    // Starts without a clip; the driver's choice of track shows as the clip it sets here.
    platform::AudioSource& music = driverObject.AddComponent<platform::AudioSource>();
    platform::AudioSource& levelUp = driverObject.AddComponent<platform::AudioSource>(Clip("LevelUp", 1.0f));
    GameController& gc = driverObject.AddComponent<GameController>();

    platform::Object& panelConfig = Make(names::kPanelConfig);
    // The same shared state the probes read and the tests change by hand to skip ahead, such as by
    // setting gameTimer near its end.
    SharedGameState& game = scene.Shared<SharedGameState>();

    DriverScene() {
        // These labels have no member of their own, so TextOf is how a test reads them.
        for (const char* name :
             {names::kCriteriaSaveMsg, names::kCriteriaKillMsg, names::kCriteriaSave, names::kCriteriaKill,
              names::kHighGoodLevel, names::kHighSP, names::kHighEvilLevel, names::kHighKP, names::kPlayableLevel})
            Make(name).AddComponent<platform::Text>();
        failedMessage.AddComponent<platform::Text>();
        reversible.tag = names::kReversibleTag;

        gc.console = consoleObject.Ref();
        gc.saveGUI = saveGUI.Ref();
        gc.killGUI = killGUI.Ref();
        gc.levelStart = levelStart.Ref();
        gc.failedPanel = failedPanel.Ref();
        gc.failedMessage = failedMessage.Ref();
        gc.inGamePanel = inGamePanel.Ref();
        gc.titlePanel = titlePanel.Ref();
        gc.timerText = timerText.Ref();
        gc.tapMessage = tapMessage.Ref();
        // Four tracks make 0 to 3 the valid numbers; the music tests use 9 and -1 to go outside
        // them.
        for (int track = 0; track < 4; ++track) gc.bgm.push_back(Clip("Track" + std::to_string(track), 60.0f));

        WireSettingsPanel();
    }

    // Start-up runs in the first frame.
    void Boot() { ts.Frames(1); }
    // Start-up, then the sign-in half a second later.
    void BootAndSignIn() {
        Boot();
        // 0.6 s passes the half-second wait by a small margin, so tests begin on the title with
        // progress loaded.
        ts.Seconds(0.6f);
    }
    // The named object must exist and carry a Text; neither lookup is checked.
    const std::string& TextOf(const char* name) const { return scene.Find(name)->GetComponent<platform::Text>()->text; }
    int Track() const {
        for (std::size_t i = 0; i < gc.bgm.size(); ++i)
            if (music.clip == gc.bgm[i]) return static_cast<int>(i);
        // Reached when the source's clip is not in bgm, so a test cannot take it for track 0.
        return -1;
    }
    std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        for (const auto& c : calls) names.push_back(c.call);
        return names;
    }

private:
    static platform::ClipRef Clip(const std::string& name, float seconds) {
        return platform::AudioClip::Silent(name, seconds);
    }

    FlushRecordingStore& ProvideStore() {
        auto owned = std::make_unique<FlushRecordingStore>();
        // The reference is taken before ownership moves to the scene; moving the unique_ptr leaves
        // the store at its address.
        FlushRecordingStore& kept = *owned;
        scene.Provide<platform::PreferenceStore>(std::move(owned));
        return kept;
    }

    platform::Object& Make(const std::string& name, platform::Object* parent = nullptr) {
        return scene.CreateObject(name, parent);
    }
    platform::Object& Probed(const std::string& name, const platform::Tag& tag = {}) {
        platform::Object& o = Make(name);
        o.tag = tag;
        o.AddComponent<Probe>(calls);
        return o;
    }
    template <class Widget, class... Args>
    platform::ObjectRef PanelWidget(const std::string& name, Args&&... args) {
        // A child of the settings panel; the arguments after the name go to the widget's
        // constructor, for the sliders their range first.
        platform::Object& o = Make(name, &panelConfig);
        o.AddComponent<Widget>(std::forward<Args>(args)...);
        return o.Ref();
    }

    void WireSettingsPanel() {
        Make(names::kBGMtext).AddComponent<platform::Text>();
        platform::Object& pivot = Make("CameraPivot");
        // Only its orbit values are used here; it never turns a camera.
        pivot.AddComponent<CameraController>().enabled = false;

        auto& config = panelConfig.AddComponent<Config>();
        config.cameraPivot = pivot.Ref();
        config.rotateSpeedSlider = PanelWidget<platform::Slider>("RotateSpeedSlider", 0.0f, 20.0f);
        config.upDownSpeedSlider = PanelWidget<platform::Slider>("UpDownSpeedSlider", 0.0f, 20.0f);
        config.bgmSlider = PanelWidget<platform::Slider>("BGMSlider", 0.0f, 1.0f);
        config.sfxSlider = PanelWidget<platform::Slider>("SFXSlider", 0.0f, 1.0f);
        config.autoCameraCheck = PanelWidget<platform::Toggle>("AutoCameraToggle");
        config.clockwiseCheck = PanelWidget<platform::Toggle>("ClockwiseToggle");
        config.soundCheck = PanelWidget<platform::Toggle>("SoundToggle");
        config.ambientCheck = PanelWidget<platform::Toggle>("AmbientToggle");
        config.lefthandCheck = PanelWidget<platform::Toggle>("LeftTrafficToggle");
        config.ragdollCheck = PanelWidget<platform::Toggle>("RagdollToggle");
        config.wheelCheck = PanelWidget<platform::Toggle>("WheelToggle");
        config.nextBGM = PanelWidget<platform::Button>("NextBGMButton");
        config.qualitySlider = PanelWidget<platform::Slider>("QualitySlider", 0.0f, 5.0f, true);
        config.abortPnl = Make("AbortPanel", &panelConfig).Ref();
    }
};

}  // namespace crossing::testing
