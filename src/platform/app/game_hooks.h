#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/replay/replay_hooks.h"

namespace crossing::platform {

class GameOptions;
class Scene;
class SceneLook;
class ScriptConsole;

// What a window run opened with, told to the game before its first scene is built.
struct OpenedWindow {
    std::string renderer;  // the driver's name for what draws (GL_RENDERER)
    bool audible = false;  // the sound reaches a real output
};

// What the command line and the runners need of a game, filled in by its main: the engine
// knows nothing else of it. A hook left empty does nothing.
struct GameHooks {
    // What the program is, in one line, for --help.
    std::string description;
    // Adds the game's own command-line options; they are read with the engine's.
    std::function<void(GameOptions&)> addOptions;
    // Registers the scenes a run may load (and their templates).
    std::function<void(Scene&)> registerScenes;
    // The scene a run opens on: headless, where scripts drive the game directly, and in
    // the window, where a person starts it.
    std::string headlessScene;
    std::string windowScene;
    // Adds the game's own queries and `objects` fields to a console.
    std::function<void(ScriptConsole&)> addConsoleCommands;
    // Window builds: what the game looks like to the renderer.
    std::function<std::unique_ptr<SceneLook>()> makeLook;
    // Texts the game may show before any object holds them, so the font has their characters.
    std::vector<std::string> interfaceStrings;
    // The window, its renderer and the sound device are open.
    std::function<void(Scene&, const OpenedWindow&)> onWindowOpened;
    // The window lost the person's focus (not while a script drives the game).
    std::function<void(Scene&)> onFocusLost;
    // Shown in the window's title bar.
    std::string windowTitle;
    // What the advert card between games says.
    std::string advertText;
    // What the game tells the replay recorder every frame.
    ReplayHooks replay;
};

}  // namespace crossing::platform
