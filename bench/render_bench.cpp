// Frame time of the game's drawing: a level-20 crowd at 1280x720 and quality 3, beside a
// bare instanced draw of as many triangles. Runs on $DISPLAY, or starts Xvfb without one.
#if defined(CROSSING_HAVE_WINDOW)

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "core/game_state.h"
#include "core/scene_names.h"
#include "looks/junction_look.h"
#include "looks/scene_painter.h"
#include "platform/app/frame_loop.h"
#include "platform/app/window.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/render/gl.h"
#include "platform/render/mesh_data.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_program.h"
#include "platform/render/ui_renderer.h"
#include "platform/runtime/quality_settings.h"
#include "platform/runtime/scene.h"
#include "scene/interface_strings.h"
#include "scene/scene_list.h"

extern char** environ;

namespace {

using namespace crossing::platform;

constexpr int kPedestrians = 40;
constexpr int kVehicles = 14;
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
// pavements and the crossing, every kind of vehicle in the lanes.
struct Crowd {
    Scene scene{1, false};
    FrameLoop loop{scene};

    Crowd() {
        scene.Provide<PreferenceStore>(std::make_unique<MemoryPreferenceStore>());
        crossing::scene::RegisterScenes(scene);
        scene.LoadScene(crossing::names::kStageScene);
        scene.ProcessSceneLoad();
        scene.Shared<QualitySettings>().SetLevel(3, scene.log);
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

std::size_t TrianglesOf(Crowd& crowd, const Renderer& renderer) {
    crossing::ScenePainter painter;
    DrawList list;
    painter.Paint(crowd.scene, list);
    std::size_t triangles = renderer.SceneryTriangles();
    for (std::size_t i = 0; i < kPrimitiveCount; ++i)
        triangles += list.Count(static_cast<Primitive>(i)) * renderer.PrimitiveTriangles(static_cast<Primitive>(i));
    return triangles;
}

void BM_CrowdFrame(benchmark::State& state) {
    if (!Context().window) {
        state.SkipWithError(Context().problem.c_str());
        return;
    }
    Crowd crowd;
    Renderer renderer(std::make_unique<crossing::JunctionLook>());
    UiRenderer ui(crossing::scene::InterfaceStrings());
    for (auto _ : state) {
        renderer.Draw(crowd.scene, kSize);
        ui.Draw(crowd.scene, kSize, PointerView{});
        glFinish();
    }
    state.counters["triangles"] = static_cast<double>(TrianglesOf(crowd, renderer));
}
BENCHMARK(BM_CrowdFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

const char* kBareVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec3 aOffset;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * vec4(aPosition * 0.4 + aOffset, 1.0); }
)";
const char* kBareFragment = R"(
layout(location = 0) out vec4 fragColour;
void main() { fragColour = vec4(0.6, 0.6, 0.6, 1.0); }
)";

// The same number of triangles as the crowd's frame, as cubes in one instanced call with
// the plainest shader: the floor under what the renderer costs.
void BM_BareInstancedDraw(benchmark::State& state) {
    if (!Context().window) {
        state.SkipWithError(Context().problem.c_str());
        return;
    }
    std::size_t triangles = 0;
    {
        Crowd crowd;
        Renderer renderer(std::make_unique<crossing::JunctionLook>());
        triangles = TrianglesOf(crowd, renderer);
    }
    MeshData cube;
    cube.AddBox(glm::mat4(1.0f), glm::vec3(1.0f));
    const auto count = static_cast<GLsizei>(triangles / cube.TriangleCount());
    std::vector<glm::vec3> offsets;
    for (GLsizei i = 0; i < count; ++i)
        offsets.emplace_back(static_cast<float>(i % 100) - 50.0f, static_cast<float>((i / 100) % 10),
                             static_cast<float>(i / 1000) * 2.0f);

    ShaderProgram program(kBareVertex, kBareFragment);
    GLuint vertexArray = 0, buffers[3] = {};
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(3, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.vertices.size() * sizeof(Vertex)), cube.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.indices.size() * sizeof(std::uint32_t)),
                 cube.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(offsets.size() * sizeof(glm::vec3)), offsets.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glVertexAttribDivisor(3, 1);

    const glm::mat4 viewProjection =
        glm::perspective(glm::radians(45.0f), 16.0f / 9.0f, 0.3f, 500.0f) *
        glm::lookAt(glm::vec3(0.0f, 35.0f, -42.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kSize.x, kSize.y);
        glEnable(GL_DEPTH_TEST);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program.Use();
        glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glBindVertexArray(vertexArray);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(cube.indices.size()), GL_UNSIGNED_INT, nullptr,
                                count);
        glFinish();
    }
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &vertexArray);
    state.counters["triangles"] = static_cast<double>(count) * static_cast<double>(cube.TriangleCount());
}
BENCHMARK(BM_BareInstancedDraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

#else

#include <cstdio>

int main() {
    std::puts("render_bench: built without the game window (SDL2, Dear ImGui, OpenGL, stb); nothing to measure");
    return 0;
}

#endif
