#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/detail_split.h"
#include "platform/render/draw_list.h"
#include "platform/render/edge_smoothing.h"
#include "platform/render/frustum_cull.h"
#include "platform/render/full_screen_triangle.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/occluders.h"
#include "platform/render/scene_look.h"
#include "platform/render/shader_program.h"
#include "platform/render/shadow_footprint.h"
#include "platform/render/view_camera.h"

namespace crossing::platform {

class Scene;
struct QualityPreset;

// Draws the 3D world: a sky gradient, the look's still scenery and props (see-through
// while they stand between the camera and what it looks at) and every object it paints, lit by
// a sun with shadows from quality 2 up (the still ones drawn once), leaving out what moves
// out of view and casts no shadow into it, into a target sized,
// multisampled or edge-smoothed by the scene's quality preset, then onto the window's framebuffer.
// Needs a current OpenGL 3.3 (or ES 3.0) context for its whole life.
class Renderer {
public:
    // Without a look, only the sky is drawn.
    explicit Renderer(std::unique_ptr<SceneLook> look);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Empty when the shaders built; otherwise what went wrong.
    const std::string& Error() const { return error_; }
    // The driver's name for what draws (GL_RENDERER), such as "llvmpipe (LLVM 15.0.6, 256 bits)".
    static std::string DeviceName() {
        const GLubyte* name = glGetString(GL_RENDERER);
        return name != nullptr ? reinterpret_cast<const char*>(name) : "";
    }

    // Draws the scene into the default framebuffer of this size in pixels.
    void Draw(Scene& scene, glm::ivec2 framebufferSize);
    // What a frame through this view can show, its shadows included.
    Sight SightFor(const ViewCamera& view) const;
    // Draws a list of primitives through a view, as Draw does for a scene.
    void DrawPrimitives(const DrawList& list, const ViewCamera& view, glm::ivec2 framebufferSize, int qualityLevel);

    // The share of the framebuffer's width and height the 3D view is drawn at before it is
    // scaled up to fill it, from 0.25 to 1.
    void SetViewShare(float share);

    // With timing on, each pass is waited for and its milliseconds kept for the last frame.
    struct PassTimes {
        double shadow = 0.0;
        double world = 0.0;
        double resolve = 0.0;
    };
    void SetPassTiming(bool on) { passTiming_ = on; }
    const PassTimes& LastPassTimes() const { return passTimes_; }

    std::size_t SceneryTriangles() const;
    std::size_t PrimitiveTriangles(Primitive shape) const;

private:
    // Multisampled, its colour is a renderbuffer; otherwise a texture, to be sampled.
    struct Target {
        GLuint framebuffer = 0;
        GLuint colour = 0;
        GLuint colourTexture = 0;
        GLuint depth = 0;
    };

    struct ShadowMap {
        GLuint texture = 0;
        GLuint framebuffer = 0;
    };

    // The pixels the world is drawn in for a framebuffer of this size.
    glm::ivec2 WorldSize(glm::ivec2 framebufferSize) const;
    void PrepareTargets(glm::ivec2 size, int samples);
    void MakeShadowMap(ShadowMap& map, int size);
    void ReleaseShadowMap(ShadowMap& map);
    void BeginShadowPass(const ShadowMap& map) const;
    void EndShadowPass() const;
    void PrepareShadows(int size, const glm::mat4& lightMatrix);
    void ReleaseTarget(Target& target);
    // A prop's triangles in the one mesh all props share.
    struct Prop {
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        Bounds bounds;
        // 1 solid, down to kFadedAlpha while in the way.
        float opacity = 1.0f;
    };

    void FadeProps(const ViewCamera& view, float dt);
    GLuint DrawMovingShadows(const DrawList& list, const glm::mat4& lightMatrix);
    void DrawSolidProps();
    bool DrawSky(const glm::mat4& viewProjection, const glm::vec3& eye, bool groundFillsView);
    using InstanceLists = std::array<std::vector<Instance>, kPrimitiveCount>;
    // One kind of the seen instances, each primitive's fine ones and then its coarse ones.
    void DrawInstances(const DetailSplit& seen, InstanceLists DrawList::*kind);
    void DrawWorld(const DetailSplit& seen, const ViewCamera& view, const glm::mat4& lightMatrix, GLuint shadowMap,
                   int shadowTaps);

    std::string error_;
    // The world shader without fog and with it, by its shadow taps: none, one, four.
    static constexpr std::array<int, 3> kWorldShadowTaps = {0, 1, 4};
    std::array<std::array<std::unique_ptr<ShaderProgram>, kWorldShadowTaps.size()>, 2> worlds_;
    std::unique_ptr<ShaderProgram> shadow_;
    std::unique_ptr<ShaderProgram> sky_;
    std::unique_ptr<EdgeSmoothing> smoothing_;
    std::array<std::unique_ptr<GpuMesh>, kPrimitiveCount> primitives_;
    // The same shapes with eight sides where round, for what stands small on screen.
    std::array<std::unique_ptr<GpuMesh>, kPrimitiveCount> coarse_;
    // The same shapes with fewer sides and their corners shared, for the shadow map, which
    // reads only positions.
    std::array<std::unique_ptr<GpuMesh>, kPrimitiveCount> casters_;
    std::unique_ptr<GpuMesh> scenery_;
    std::vector<Prop> props_;
    std::unique_ptr<GpuMesh> propMesh_;
    double lastFade_ = -1.0;
    FullScreenTriangle skyTriangle_;
    ShadowMap staticShadow_;
    ShadowMap movingShadow_;
    int shadowSize_ = 0;
    // Where the moving map may differ from the still one: what moved was drawn there.
    TexelRect movingDrawn_;
    // Reads the shadow maps texel by texel, where their own sampling filters.
    GLuint nearestSampler_ = 0;
    bool passTiming_ = false;
    PassTimes passTimes_;
    int maxSamples_ = 0;

    Target scene_;
    Target resolve_;
    glm::ivec2 targetSize_{0};
    float viewShare_ = 1.0f;
    int targetSamples_ = -1;

    std::unique_ptr<SceneLook> look_;
    DrawList list_;
    DetailSplit detail_;
    FrustumCull cull_;
    // The lowest of the still scenery and props: no shadow falls below it.
    float floorY_ = 0.0f;
    std::optional<Bounds> ground_;
};

}  // namespace crossing::platform
