// Frame time of the game's drawing: a level-20 crowd at 1280x720 at each quality, each
// beside two references drawn in the same run, the same draw list over the same pixels,
// once, with a flat shader, no shadow, no multisampling and no interface:
// frame_over_reference against one drawn the game's way (back faces culled, what is out of
// view left out, what moves first, the ground last and the scenery's top layers first), and
// frame_over_unculled_reference against one with no culling at all and the ground first,
// which is easier to beat. And the
// cost of car-and-walker pairs standing out of view (offscreen_pairs): frame_ms with N of
// them beside the crowd. With CROSSING_RENDER_PASSES set, each pass is waited for and timed
// (which costs the overlap). cpu_ms is the whole process's CPU time a frame, the
// rasteriser's threads included. Runs on $DISPLAY, or starts Xvfb without one.
#if defined(CROSSING_HAVE_WINDOW)

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "core/game_state.h"
#include "core/player_texts.h"
#include "core/scene_names.h"
#include "looks/junction_look.h"
#include "platform/app/frame_loop.h"
#include "platform/app/script_console.h"
#include "platform/app/window.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/render/frustum_cull.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/mesh_data.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_program.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/view_camera.h"
#include "platform/runtime/quality_settings.h"
#include "platform/runtime/scene.h"
#include "scene/scene_list.h"

extern char** environ;

namespace {

using namespace crossing::platform;

constexpr int kPedestrians = 30;
constexpr int kVehicles = 6;
constexpr int kReferenceFrames = 20;
constexpr int kWarmUpFrames = 5;
constexpr glm::ivec2 kSize{1280, 720};

// An Xvfb for this run when there is no display, stopped at exit.
struct OwnDisplay {
    pid_t pid = 0;
    OwnDisplay() {
        if (std::getenv("DISPLAY") != nullptr) return;
        for (int n = 140; n < 200 && pid == 0; ++n) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
            const std::string display = ":" + std::to_string(n);
            const char* argv[] = {"Xvfb", display.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
            if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return;
            for (int wait = 0; wait < 50 && !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            setenv("DISPLAY", display.c_str(), 1);
        }
    }
    ~OwnDisplay() {
        if (pid == 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

// The junction in play with the crowd of level 20: every kind of pedestrian on the
// pavements and the crossing, every kind of vehicle in the lanes. The game is started as a
// person starts it, past the splash, the title and the level's opening banner, so the
// interface is the one in play.
struct Crowd {
    Scene scene{1, false};
    FrameLoop loop{scene};
    std::ostringstream answers;
    ScriptConsole console{scene, loop, answers};

    explicit Crowd(int quality, int pairsOutOfView = 0) {
        scene.Provide<PreferenceStore>(std::make_unique<MemoryPreferenceStore>());
        crossing::scene::RegisterScenes(scene);
        scene.LoadScene(crossing::names::kSplashScene);
        scene.ProcessSceneLoad();
        for (const char* line : {"key Space", "frames 90", "click GoodButton", "wait 5"}) console.RunLine(line, 1);
        scene.Shared<QualitySettings>().SetLevel(quality, scene.log);
        std::vector<std::string> pedestrians, vehicles;
        for (const std::string& name : scene.TemplateNames()) {
            Object& probe = scene.Instantiate(name, glm::vec3(0.0f, -50.0f, 0.0f), glm::quat(1, 0, 0, 0));
            if (probe.tag == crossing::names::kEnemyTag) pedestrians.push_back(name);
            if (probe.tag == crossing::names::kCarTag) vehicles.push_back(name);
            scene.Destroy(probe);
        }
        scene.ProcessRemovals();
        for (int i = 0; i < kPedestrians; ++i) {
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            const glm::vec3 at(-24.0f + 1.2f * static_cast<float>(i), 0.0f, side * (4.5f + static_cast<float>(i % 5)));
            scene.Instantiate(pedestrians[static_cast<std::size_t>(i) % pedestrians.size()], at,
                              glm::angleAxis(glm::radians(90.0f * side), glm::vec3(0, 1, 0)));
        }
        for (int i = 0; i < kVehicles; ++i) {
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            const glm::vec3 at(side * (12.0f + 6.0f * static_cast<float>(i / 2)), 0.02f, -side * 2.0f);
            scene.Instantiate(vehicles[static_cast<std::size_t>(i) % vehicles.size()], at,
                              glm::angleAxis(glm::radians(side > 0 ? -90.0f : 90.0f), glm::vec3(0, 1, 0)));
        }
        for (int i = 0; i < 30; ++i) loop.RunFrame(1.0f / 60.0f);
        // Behind the camera, rows of a Sedan beside a Man, far enough back and to the side that
        // neither they nor their shadows (cast towards +x and +z) reach the picture.
        const ViewCamera view = SceneView(scene, static_cast<float>(kSize.x) / static_cast<float>(kSize.y));
        const glm::vec3 back = glm::normalize(glm::vec3(view.view[0][2], 0.0f, view.view[2][2]));
        const glm::vec3 side(back.z, 0.0f, -back.x);
        for (int i = 0; i < pairsOutOfView; ++i) {
            const glm::vec3 at = glm::vec3(view.position.x, 0.0f, view.position.z) +
                                 back * (15.0f + 4.0f * static_cast<float>(i / 20)) +
                                 side * (-30.0f + 3.0f * static_cast<float>(i % 20));
            scene.Instantiate(vehicles.front(), at + glm::vec3(0.0f, 0.02f, 0.0f), glm::quat(1, 0, 0, 0));
            scene.Instantiate(pedestrians.front(), at + side * 1.5f, glm::quat(1, 0, 0, 0));
        }
        if (pairsOutOfView > 0) loop.RunFrame(1.0f / 60.0f);
    }
};

struct Gl {
    OwnDisplay display;
    std::unique_ptr<Window> window;
    std::string problem;
    Gl() {
        WindowSettings settings;
        settings.width = kSize.x;
        settings.height = kSize.y;
        window = Window::Open(settings, problem);
    }
};

Gl& Context() {
    static Gl gl;
    return gl;
}

const char* kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aColour;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vColour;
void main() {
    vColour = aColour * aTint.rgb;
    gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";
const char* kFlatFragment = R"(
in vec3 vColour;
layout(location = 0) out vec4 fragColour;
void main() { fragColour = vec4(vColour, 1.0); }
)";

// The floor under the game's frame: what it draws, drawn the plainest way. Drawn the game's
// way it culls as the game does and puts the ground last, where the depth test spares its
// pixels under what stands on it, and the scenery's layers top first; unculled, everything is
// drawn and the ground goes first.
class Reference {
public:
    // The renderer says what the look may leave out of sight, as it does for its own frame.
    Reference(bool gameOrder, const Renderer& renderer)
        : gameOrder_(gameOrder), renderer_(renderer), program_(kFlatVertex, kFlatFragment) {
        const crossing::JunctionLook look;
        scenery_.push_back(std::make_unique<GpuMesh>(gameOrder ? TopLayersFirst(look.Scenery()) : look.Scenery()));
        for (const MeshData& prop : look.Props()) scenery_.push_back(std::make_unique<GpuMesh>(prop));
        for (std::size_t i = 0; i < kPrimitiveCount; ++i)
            primitives_[i] = std::make_unique<GpuMesh>(PrimitiveMesh(static_cast<Primitive>(i)));
    }

    void Draw(Scene& scene) {
        const ViewCamera view = SceneView(scene, static_cast<float>(kSize.x) / static_cast<float>(kSize.y));
        list_.Clear();
        look_.Paint(scene, list_, renderer_.SightFor(view));
        const glm::mat4 viewProjection = view.projection * view.view;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kSize.x, kSize.y);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program_.Use();
        glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        if (!gameOrder_) {
            for (auto& mesh : scenery_) mesh->DrawOnce();
            for (std::size_t i = 0; i < kPrimitiveCount; ++i)
                for (const auto* instances : {&list_.solid[i], &list_.mirrored[i], &list_.seeThrough[i]})
                    primitives_[i]->Draw(*instances);
            return;
        }
        // The view's mirror turns the windings round, as in the game.
        const DrawList& seen = cull_.InView(list_, viewProjection);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        for (std::size_t i = 0; i < kPrimitiveCount; ++i) primitives_[i]->Draw(seen.mirrored[i]);
        glFrontFace(GL_CW);
        for (std::size_t i = 0; i < kPrimitiveCount; ++i) primitives_[i]->Draw(seen.solid[i]);
        for (std::size_t m = scenery_.size(); m-- > 0;) scenery_[m]->DrawOnce();
        glDisable(GL_CULL_FACE);
        for (std::size_t i = 0; i < kPrimitiveCount; ++i) primitives_[i]->Draw(seen.seeThrough[i]);
    }

private:
    bool gameOrder_;
    const Renderer& renderer_;
    ShaderProgram program_;
    crossing::JunctionLook look_;
    DrawList list_;
    FrustumCull cull_;
    std::vector<std::unique_ptr<GpuMesh>> scenery_;
    std::array<std::unique_ptr<GpuMesh>, kPrimitiveCount> primitives_;
};

// CPU time of every thread of the process: the rasteriser's threads' work, which a busy
// machine changes less than the wall time.
double ProcessCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](timeval t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

double ReferenceMilliseconds(Reference& reference, Scene& scene) {
    reference.Draw(scene);
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kReferenceFrames; ++i) {
        reference.Draw(scene);
        glFinish();
    }
    return Milliseconds(start) / kReferenceFrames;
}

// One quality's frame, then as many reference frames in the same sitting.
void BM_CrowdFrame(benchmark::State& state) {
    if (!Context().window) {
        state.SkipWithError(Context().problem.c_str());
        return;
    }
    const bool byPass = std::getenv("CROSSING_RENDER_PASSES") != nullptr;
    Crowd crowd(static_cast<int>(state.range(0)));
    Renderer renderer(std::make_unique<crossing::JunctionLook>());
    renderer.SetPassTiming(byPass);
    UiRenderer ui({crossing::texts::kAll.begin(), crossing::texts::kAll.end()});
    Reference reference(true, renderer);
    Reference unculled(false, renderer);
    // The driver builds its code for each shader and state at first use: not the frame's cost.
    for (int i = 0; i < kWarmUpFrames; ++i) {
        renderer.Draw(crowd.scene, kSize);
        ui.Draw(crowd.scene, kSize, PointerView{});
        reference.Draw(crowd.scene);
        unculled.Draw(crowd.scene);
    }
    glFinish();
    double shadow = 0.0, world = 0.0, resolve = 0.0, interface = 0.0;
    const double cpuStart = ProcessCpuMilliseconds();
    for (auto _ : state) {
        renderer.Draw(crowd.scene, kSize);
        const auto uiStart = std::chrono::steady_clock::now();
        ui.Draw(crowd.scene, kSize, PointerView{});
        glFinish();
        interface += Milliseconds(uiStart);
        shadow += renderer.LastPassTimes().shadow;
        world += renderer.LastPassTimes().world;
        resolve += renderer.LastPassTimes().resolve;
    }
    const double cpu = ProcessCpuMilliseconds() - cpuStart;
    // The frame's own time, apart from the benchmark's, to set beside the reference's.
    const auto frameStart = std::chrono::steady_clock::now();
    renderer.SetPassTiming(false);
    for (int i = 0; i < kReferenceFrames; ++i) {
        renderer.Draw(crowd.scene, kSize);
        ui.Draw(crowd.scene, kSize, PointerView{});
        glFinish();
    }
    const double frame = Milliseconds(frameStart) / kReferenceFrames;
    const double flat = ReferenceMilliseconds(reference, crowd.scene);
    const double plain = ReferenceMilliseconds(unculled, crowd.scene);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame_over_reference"] = frame / flat;
    state.counters["reference_ms"] = flat;
    state.counters["frame_over_unculled_reference"] = frame / plain;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = cpu / frames;
    if (byPass) {
        state.counters["shadow_ms"] = shadow / frames;
        state.counters["world_ms"] = world / frames;
        state.counters["resolve_ms"] = resolve / frames;
        state.counters["interface_ms"] = interface / frames;
    }
}
BENCHMARK(BM_CrowdFrame)
    ->DenseRange(0, QualitySettings::kPresetCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The crowd at quality 3 with N pairs out of view: what they add is what the frame spends on
// what nobody sees.
void BM_OffScreenPairs(benchmark::State& state) {
    if (!Context().window) {
        state.SkipWithError(Context().problem.c_str());
        return;
    }
    Crowd crowd(3, static_cast<int>(state.range(0)));
    Renderer renderer(std::make_unique<crossing::JunctionLook>());
    UiRenderer ui({crossing::texts::kAll.begin(), crossing::texts::kAll.end()});
    for (int i = 0; i < kWarmUpFrames; ++i) renderer.Draw(crowd.scene, kSize);
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        renderer.Draw(crowd.scene, kSize);
        ui.Draw(crowd.scene, kSize, PointerView{});
        glFinish();
    }
    state.counters["frame_ms"] = Milliseconds(start) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OffScreenPairs)->Arg(0)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

#else

#include <cstdio>

int main() {
    std::puts("render_bench: built without the game window (SDL2, Dear ImGui, OpenGL, stb); nothing to measure");
    return 0;
}

#endif
