#pragma once

#include "core/game_context.h"
#include "core/scene_names.h"
#include "platform/ui/text.h"
#include "score/console.h"
#include "score/kill_gui.h"
#include "score/save_gui.h"
#include "signals/signal_trigger1.h"
#include "signals/signal_trigger2.h"
#include "support/test_scene.h"

namespace crossing::testing {

// Where the rule tests start: a quiet scene and its shared record, and the parts of the
// junction the rules reach by name (the log, the kill and save panels, the crossing
// guards), each added by the fixture that needs it, in the order it asks.
struct RuleScene {
    TestScene t;
    platform::Scene& scene = t.scene;
    SharedGameState& game = scene.Shared<SharedGameState>();

    // An Endless game being played, so the panels count without level rules.
    void PlayEndless() {
        game.gameMode = kEndlessMode;
        game.state = GameState::PLAYING;
    }
    // The log, with the text that shows it.
    Console& AddLog() {
        platform::Object& o = scene.CreateObject(names::kConsoleText);
        o.AddComponent<platform::Text>();
        return o.AddComponent<Console>();
    }
    KillGUI& AddKillPanel() { return scene.CreateObject(names::kKillGUI).AddComponent<KillGUI>(); }
    SaveGUI& AddSavePanel() { return scene.CreateObject(names::kSaveGUI).AddComponent<SaveGUI>(); }
    // The guards of the two kerbs, with no volume of their own unless the test gives one.
    SignalTrigger1& AddGuard1(platform::Object* parent = nullptr) {
        return scene.CreateObject(names::kSignalForPedestrian1, parent).AddComponent<SignalTrigger1>();
    }
    SignalTrigger2& AddGuard2(platform::Object* parent = nullptr) {
        return scene.CreateObject(names::kSignalForPedestrian2, parent).AddComponent<SignalTrigger2>();
    }
};

}  // namespace crossing::testing
