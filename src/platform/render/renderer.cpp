#include "platform/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/runtime/quality_settings.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

namespace {

const glm::vec3 kTowardsSun = glm::normalize(glm::vec3(-0.42f, 0.78f, -0.46f));
const glm::vec3 kSunColour(1.0f, 0.95f, 0.86f);
const glm::vec3 kZenith(0.3f, 0.52f, 0.86f);
const glm::vec3 kHorizon(0.78f, 0.86f, 0.94f);
const glm::vec3 kGroundHaze(0.55f, 0.6f, 0.58f);
const glm::vec3 kSkyLight(0.42f, 0.47f, 0.56f);
const glm::vec3 kGroundLight(0.26f, 0.25f, 0.22f);
// Depths along the view where the fog begins and where it has swallowed everything.
constexpr float kFogStart = 90.0f;
constexpr float kFogEnd = 320.0f;
// How see-through a prop in the way gets, how fast it fades, and how much ground around
// the point looked at it must leave in view.
constexpr float kFadedAlpha = 0.22f;
constexpr float kFadePerSecond = 4.0f;
constexpr float kFocusRadius = 9.0f;
constexpr float kFocusFallback = 40.0f;

// Every face keeps its own corners, so its normal, and with it all of its light but the
// shadow, is the same across it: worked out once a corner, the pixel only looks up the shadow
// and the fog. Fog goes by depth along the view, which is exact between corners.
const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColour;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in float aGlow;
layout(location = 9) in vec3 aNormal0;
layout(location = 10) in vec3 aNormal1;
layout(location = 11) in vec3 aNormal2;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uTowardsSun;
uniform vec3 uSunColour;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uViewForward;
uniform vec3 uCamera;
// Base light and alpha; sunlight and depth along the view; where in the shadow map.
out vec4 vBase;
out vec4 vSun;
out vec3 vShadow;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    float facing = max(dot(n, uTowardsSun), 0.0);
    vec3 colour = aColour * aTint.rgb;
    float glow = clamp(aGlow, 0.0, 1.0);
    vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
    vBase = vec4(colour * mix(ambient, vec3(1.0), glow), aTint.a);
    vSun = vec4(colour * uSunColour * (facing * (1.0 - glow)), dot(world.xyz - uCamera, uViewForward));
    vShadow = (uShadowMatrix * world).xyz;
    vShadow.z -= 0.0006 + 0.0018 * (1.0 - facing);
    gl_Position = uViewProjection * world;
}
)";

const char* kWorldFragment = R"(
in vec4 vBase;
in vec4 vSun;
in vec3 vShadow;
uniform vec3 uFogColour;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
layout(location = 0) out vec4 fragColour;
// The map's edge is kept clear, so what lies outside it reads as lit.
float Sunlight() {
#if SHADOW_TAPS == 0
    return 1.0;
#elif SHADOW_TAPS == 1
    return texture(uShadowMap, vShadow);
#else
    float d = uShadowTexel * 0.75;
    float lit = texture(uShadowMap, vShadow + vec3(-d, -d, 0.0));
    lit += texture(uShadowMap, vShadow + vec3(d, -d, 0.0));
    lit += texture(uShadowMap, vShadow + vec3(-d, d, 0.0));
    lit += texture(uShadowMap, vShadow + vec3(d, d, 0.0));
    return lit * 0.25;
#endif
}
void main() {
    vec3 colour = vBase.rgb + vSun.rgb * Sunlight();
#if FOG
    float fog = clamp((vSun.w - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
    colour = mix(colour, uFogColour, fog * fog);
#endif
    fragColour = vec4(colour, vBase.a);
}
)";

// Uses the same attribute locations for position and model matrix as the world shader, so the same
// meshes and instances can be drawn in both passes.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightMatrix;
void main() {
    gl_Position = uLightMatrix * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

const char* kShadowFragment = R"(
layout(location = 0) out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

// Needs FullScreenTriangle::kCornerSource in front of it, where FullScreenCorner comes from. With
// z equal to w the depth is exactly 1, the cleared value, so the sky passes only a test that
// accepts equal depth.
const char* kSkyVertex = R"(
out vec2 vScreen;
void main() {
    vec2 corner = FullScreenCorner();
    vScreen = corner;
    // On the far plane, so it only fills what the world left uncovered.
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Takes each pixel back to a point on the far plane and colours by the direction from the camera
// to it. Below the horizon the haze is complete once the direction's y reaches -1/6. The high
// power of sun makes the small disc, the low one the wide glow.
const char* kSkyFragment = R"(
in vec2 vScreen;
uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
uniform vec3 uTowardsSun;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGroundHaze;
layout(location = 0) out vec4 fragColour;
void main() {
    vec4 far = uInverseViewProjection * vec4(vScreen, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCamera);
    float up = direction.y;
    vec3 colour = up > 0.0 ? mix(uHorizon, uZenith, pow(up, 0.55)) : mix(uHorizon, uGroundHaze, min(-up * 6.0, 1.0));
    float sun = max(dot(direction, uTowardsSun), 0.0);
    colour += vec3(1.0, 0.9, 0.7) * (pow(sun, 400.0) * 1.5 + pow(sun, 12.0) * 0.12);
    fragColour = vec4(colour, 1.0);
}
)";

// An orthographic view from the sun over the play area and the buildings beside it.
glm::mat4 LightMatrix() {
    const glm::vec3 centre(0.0f, 0.0f, 0.0f);
    // The eye stands 120 from the centre and the depth range runs from 20 to 240, so it holds
    // casters up to 100 nearer the sun than the centre and ground up to 120 beyond it.
    const glm::mat4 view = glm::lookAt(centre + kTowardsSun * 120.0f, centre, glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::ortho(-80.0f, 80.0f, -60.0f, 60.0f, 20.0f, 240.0f) * view;
}

// The light's clip space moved into the shadow map's texture coordinates and depth.
glm::mat4 ShadowMatrix(const glm::mat4& lightMatrix) {
    // Halves, then shifts by a half: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1, in depth as well
    // as across.
    return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)), glm::vec3(0.5f)) * lightMatrix;
}

// The world shader for no shadow, a single tap and four taps, with fog or without.
std::string WorldShaderFor(int shadowTaps, bool fog, const char* source) {
    return "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n#define FOG " + (fog ? "1" : "0") + "\n" + source;
}

// Sets the value on the program in use, so Use must have been called on this same program first.
// The same goes for SetMat4.
void SetVec3(const ShaderProgram& program, const char* name, glm::vec3 v) {
    glUniform3fv(program.Uniform(name), 1, glm::value_ptr(v));
}
void SetMat4(const ShaderProgram& program, const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

// How every read of a shadow map is set up, through `set` (a texture's or a sampler's
// parameter call): edges clamped, the depth compared, the texels filtered by `filter`.
template <class Set>
void ShadowLookup(Set set, GLint filter) {
    set(GL_TEXTURE_MIN_FILTER, filter);
    set(GL_TEXTURE_MAG_FILTER, filter);
    set(GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    set(GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    set(GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    set(GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

}  // namespace

Renderer::Renderer(std::unique_ptr<SceneLook> look) : look_(std::move(look)) {
    for (std::size_t fog = 0; fog < worlds_.size(); ++fog)
        for (std::size_t i = 0; i < kWorldShadowTaps.size(); ++i) {
            const int taps = kWorldShadowTaps[i];
            worlds_[fog][i] = std::make_unique<ShaderProgram>(WorldShaderFor(taps, fog != 0, kWorldVertex).c_str(),
                                                              WorldShaderFor(taps, fog != 0, kWorldFragment).c_str());
            error_ += worlds_[fog][i]->Error();
        }
    shadow_ = std::make_unique<ShaderProgram>(kShadowVertex, kShadowFragment);
    sky_ = std::make_unique<ShaderProgram>((std::string(FullScreenTriangle::kCornerSource) + kSkyVertex).c_str(),
                                           kSkyFragment);
    for (const ShaderProgram* program : {shadow_.get(), sky_.get()})
        if (!program->Error().empty()) error_ += program->Error();
    smoothing_ = std::make_unique<EdgeSmoothing>();
    error_ += smoothing_->Error();
    if (!error_.empty()) return;

    for (std::size_t i = 0; i < kPrimitiveCount; ++i) {
        primitives_[i] = std::make_unique<GpuMesh>(PrimitiveMesh(static_cast<Primitive>(i)));
        coarse_[i] = std::make_unique<GpuMesh>(CoarseMesh(static_cast<Primitive>(i)));
        casters_[i] = std::make_unique<GpuMesh>(CasterMesh(static_cast<Primitive>(i)));
    }
    const MeshData scenery = look_ != nullptr ? look_->Scenery() : MeshData{};
    scenery_ = std::make_unique<GpuMesh>(TopLayersFirst(scenery));
    floorY_ = BoundsOf(scenery).lo.y;
    if (look_ != nullptr) ground_ = look_->Ground();
    MeshData props;
    if (look_ != nullptr)
        for (const MeshData& prop : look_->Props()) {
            props_.push_back({props.indices.size(), prop.indices.size(), BoundsOf(prop), 1.0f});
            floorY_ = std::min(floorY_, props_.back().bounds.lo.y);
            props.Append(prop);
        }
    propMesh_ = std::make_unique<GpuMesh>(props);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    glGenSamplers(1, &nearestSampler_);
    ShadowLookup([this](GLenum name, GLint value) { glSamplerParameteri(nearestSampler_, name, value); }, GL_NEAREST);
}

Renderer::~Renderer() {
    ReleaseTarget(scene_);
    ReleaseTarget(resolve_);
    ReleaseShadowMap(staticShadow_);
    ReleaseShadowMap(movingShadow_);
    glDeleteSamplers(1, &nearestSampler_);
}

std::size_t Renderer::PrimitiveTriangles(Primitive shape) const {
    return primitives_[static_cast<std::size_t>(shape)]->TriangleCount();
}

std::size_t Renderer::SceneryTriangles() const {
    std::size_t n = scenery_->TriangleCount();
    return n + propMesh_->TriangleCount();
}

void Renderer::FadeProps(const ViewCamera& view, float dt) {
    const glm::vec3 focus = ViewFocus(view, kFocusFallback);
    for (Prop& prop : props_) {
        const float target = StandsInTheWay(prop.bounds, view.position, focus, kFocusRadius) ? kFadedAlpha : 1.0f;
        const float step = kFadePerSecond * dt;
        prop.opacity =
            prop.opacity < target ? std::min(target, prop.opacity + step) : std::max(target, prop.opacity - step);
    }
}

void Renderer::ReleaseTarget(Target& target) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteRenderbuffers(1, &target.colour);
    glDeleteTextures(1, &target.colourTexture);
    glDeleteRenderbuffers(1, &target.depth);
    // Clears the deleted names, so they are not deleted again or bound by mistake.
    target = {};
}

void Renderer::ReleaseShadowMap(ShadowMap& map) {
    glDeleteFramebuffers(1, &map.framebuffer);
    glDeleteTextures(1, &map.texture);
    map = {};
}

void Renderer::MakeShadowMap(ShadowMap& map, int size) {
    glGenTextures(1, &map.texture);
    glBindTexture(GL_TEXTURE_2D, map.texture);
    // Sixteen bits split the light's 220 metres of depth into steps of 3.4 mm, far finer than a
    // texel's 16 cm across, at half the memory of 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    ShadowLookup([](GLenum name, GLint value) { glTexParameteri(GL_TEXTURE_2D, name, value); }, GL_LINEAR);
    glGenFramebuffers(1, &map.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        error_ = "the shadow map cannot be drawn into";
}

// Sets up the state for drawing casters but clears nothing, so the caller must fill the whole map
// first, by a clear or a copy. The light matrix is also left to the caller, to set once the
// program is in use.
void Renderer::BeginShadowPass(const ShadowMap& map) const {
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the sun, more on slanted faces, so a lit face does not
    // shadow itself. It works together with the bias the world's vertex shader takes off.
    glPolygonOffset(1.5f, 3.0f);
    // A clear border: lookups beyond the map clamp to it and read as lit.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, shadowSize_ - 2, shadowSize_ - 2);
    shadow_->Use();
}

void Renderer::EndShadowPass() const {
    // The scissor also cuts clears and blits, so leaving it on would limit later passes to the
    // shadow map's rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The sun and the still scenery never move, so their shadows are drawn once a map size.
void Renderer::PrepareShadows(int size, const glm::mat4& lightMatrix) {
    if (size == shadowSize_) return;
    ReleaseShadowMap(staticShadow_);
    ReleaseShadowMap(movingShadow_);
    shadowSize_ = size;
    MakeShadowMap(staticShadow_, size);
    MakeShadowMap(movingShadow_, size);
    movingDrawn_ = {glm::ivec2(0), glm::ivec2(size)};
    glBindFramebuffer(GL_FRAMEBUFFER, staticShadow_.framebuffer);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    BeginShadowPass(staticShadow_);
    SetMat4(*shadow_, "uLightMatrix", lightMatrix);
    scenery_->DrawOnce();
    propMesh_->DrawOnce();
    EndShadowPass();
}

// Makes the offscreen buffers for this size and sample count. Multisampled colour goes to a
// renderbuffer and needs resolve_ to become readable; without samples, scene_ has a texture that
// can be read directly.
void Renderer::PrepareTargets(glm::ivec2 size, int samples) {
    if (size == targetSize_ && samples == targetSamples_) return;
    ReleaseTarget(scene_);
    ReleaseTarget(resolve_);
    targetSize_ = size;
    targetSamples_ = samples;
    auto make = [size](Target& target, int count, bool depth) {
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        if (count > 0) {
            glGenRenderbuffers(1, &target.colour);
            glBindRenderbuffer(GL_RENDERBUFFER, target.colour);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_RGBA8, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.colour);
        } else {
            glGenTextures(1, &target.colourTexture);
            glBindTexture(GL_TEXTURE_2D, target.colourTexture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colourTexture, 0);
        }
        if (depth) {
            glGenRenderbuffers(1, &target.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
            // The same count as the colour buffer, since a framebuffer with differing sample
            // counts is incomplete. A count of 0 gives plain storage.
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH_COMPONENT24, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
        }
    };
    make(scene_, samples, true);
    // Only colour is copied into this target, so it has no depth.
    if (samples > 0) make(resolve_, 0, false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::SetViewShare(float share) { viewShare_ = std::clamp(share, 0.25f, 1.0f); }

glm::ivec2 Renderer::WorldSize(glm::ivec2 framebufferSize) const {
    return glm::max(glm::ivec2(glm::round(glm::vec2(framebufferSize) * viewShare_)), glm::ivec2(1));
}

void Renderer::Draw(Scene& scene, glm::ivec2 framebufferSize) {
    if (!error_.empty() || framebufferSize.x <= 0 || framebufferSize.y <= 0) return;
    const float aspect = static_cast<float>(framebufferSize.x) / static_cast<float>(framebufferSize.y);
    list_.Clear();
    // Painting may jolt the view (a blast): the look allows for that, and the frame is
    // drawn through the view as it stands after.
    if (look_ != nullptr) look_->Paint(scene, list_, SightFor(SceneView(scene, aspect)));
    const ViewCamera view = SceneView(scene, aspect);
    // The first frame fades at once, so a screenshot of it shows the crossing.
    const double now = scene.time.unscaledTime;
    FadeProps(view, lastFade_ < 0.0 ? 1.0f : static_cast<float>(std::max(now - lastFade_, 0.0)));
    lastFade_ = now;
    DrawPrimitives(list_, view, framebufferSize, scene.Shared<QualitySettings>().Level());
}

Sight Renderer::SightFor(const ViewCamera& view) const {
    return Sight(view.projection * view.view, LightMatrix(), kTowardsSun, floorY_);
}

void Renderer::DrawPrimitives(const DrawList& list, const ViewCamera& view, glm::ivec2 framebufferSize,
                              int qualityLevel) {
    if (!error_.empty()) return;
    const QualityPreset& preset = QualitySettings::Preset(qualityLevel);
    const int samples = std::min(preset.msaaSamples, maxSamples_);
    const glm::ivec2 size = WorldSize(framebufferSize);
    const bool offscreen = samples > 0 || size != framebufferSize || preset.smoothEdges;
    const glm::mat4 lightMatrix = LightMatrix();

    using Clock = std::chrono::steady_clock;
    Clock::time_point mark = Clock::now();
    // Waiting on the GPU splits the frame by pass, at the cost of the overlap between them.
    auto passEnds = [&](double& into) {
        if (!passTiming_) return;
        glFinish();
        const Clock::time_point now = Clock::now();
        into = std::chrono::duration<double, std::milli>(now - mark).count();
        mark = now;
    };

    GLuint shadowMap = 0;
    if (preset.shadows) {
        PrepareShadows(preset.shadowMapSize, lightMatrix);
        shadowMap =
            preset.movingShadows
                ? DrawMovingShadows(cull_.Casters(list, view.projection * view.view, lightMatrix, kTowardsSun, floorY_),
                                    lightMatrix)
                : staticShadow_.texture;
    }
    passEnds(passTimes_.shadow);

    if (offscreen) {
        PrepareTargets(size, samples);
        glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, size.x, size.y);
    detail_.Split(cull_.InView(list, view.projection * view.view), view.projection * view.view,
                  static_cast<float>(size.y));
    DrawWorld(detail_, view, lightMatrix, shadowMap, preset.shadows ? preset.shadowTaps : 0);
    passEnds(passTimes_.world);
    passTimes_.resolve = 0.0;

    if (!offscreen) return;
    const Target* source = &scene_;
    if (samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.framebuffer);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = &resolve_;
    }
    if (preset.smoothEdges) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, framebufferSize.x, framebufferSize.y);
        smoothing_->Draw(source->colourTexture, size);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, framebufferSize.x, framebufferSize.y, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    passEnds(passTimes_.resolve);
}

// The still scenery's shadows copied back over what moved last frame, then what moves drawn
// over them: the rest of the map still holds the copy.
GLuint Renderer::DrawMovingShadows(const DrawList& list, const glm::mat4& lightMatrix) {
    if (!movingDrawn_.Empty()) {
        const TexelRect& r = movingDrawn_;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, staticShadow_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, movingShadow_.framebuffer);
        glBlitFramebuffer(r.lo.x, r.lo.y, r.hi.x, r.hi.y, r.lo.x, r.lo.y, r.hi.x, r.hi.y, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
    }
    movingDrawn_ = ShadowFootprint(list, lightMatrix, shadowSize_);
    BeginShadowPass(movingShadow_);
    SetMat4(*shadow_, "uLightMatrix", lightMatrix);
    // Only the faces towards the sun: what stands behind them is in their shadow anyway,
    // and the rest cost a triangle's set-up each. The light's view has no mirror.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    for (std::size_t i = 0; i < kPrimitiveCount; ++i) casters_[i]->Draw(list.solid[i]);
    glFrontFace(GL_CW);
    for (std::size_t i = 0; i < kPrimitiveCount; ++i) casters_[i]->Draw(list.mirrored[i]);
    glDisable(GL_CULL_FACE);
    EndShadowPass();
    return movingShadow_.texture;
}

// On the far plane, the sky fills what the world left uncovered; it is left out where the
// ground fills the view, so no pixel of it could show. Says whether it was drawn.
bool Renderer::DrawSky(const glm::mat4& viewProjection, const glm::vec3& eye, bool groundFillsView) {
    if (groundFillsView) return false;
    sky_->Use();
    SetMat4(*sky_, "uInverseViewProjection", glm::inverse(viewProjection));
    SetVec3(*sky_, "uCamera", eye);
    SetVec3(*sky_, "uTowardsSun", kTowardsSun);
    SetVec3(*sky_, "uZenith", kZenith);
    SetVec3(*sky_, "uHorizon", kHorizon);
    SetVec3(*sky_, "uGroundHaze", kGroundHaze);
    skyTriangle_.Draw();
    return true;
}

// The props that are not see-through, a run of neighbours in one call.
void Renderer::DrawSolidProps() {
    for (std::size_t i = 0; i < props_.size();) {
        // DrawWorld blends props below this same limit, so each prop is drawn in exactly one of
        // the two places.
        if (props_[i].opacity < 0.999f) {
            ++i;
            continue;
        }
        const std::size_t first = props_[i].firstIndex;
        std::size_t end = first;
        // With opacities 1, 1, 0.5 and 1 this makes two calls, one for the first two props and one
        // for the last.
        for (; i < props_.size() && props_[i].opacity >= 0.999f; ++i) end = props_[i].firstIndex + props_[i].indexCount;
        propMesh_->DrawPart(first, end - first, GpuMesh::Once());
    }
}

void Renderer::DrawInstances(const DetailSplit& seen, InstanceLists DrawList::*kind) {
    for (std::size_t i = 0; i < kPrimitiveCount; ++i) {
        primitives_[i]->Draw((seen.Fine().*kind)[i]);
        coarse_[i]->Draw((seen.Coarse().*kind)[i]);
    }
}

void Renderer::DrawWorld(const DetailSplit& seen, const ViewCamera& view, const glm::mat4& lightMatrix,
                         GLuint shadowMap, int shadowTaps) {
    const glm::mat4 viewProjection = view.projection * view.view;
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glClearColor(kHorizon.r, kHorizon.g, kHorizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const auto variant = static_cast<std::size_t>(
        std::find(kWorldShadowTaps.begin(), kWorldShadowTaps.end(), shadowTaps) - kWorldShadowTaps.begin());
    const glm::vec3 forward = -glm::vec3(view.view[0][2], view.view[1][2], view.view[2][2]);
    const std::optional<float> farthest =
        ground_ ? FarthestGroundInView(*ground_, viewProjection, view.position, forward) : std::nullopt;
    // Where all that can show lies nearer than the fog, the shader leaves it out.
    const bool fog = !farthest || *farthest >= kFogStart;
    const ShaderProgram& world = *worlds_[fog ? 1 : 0][std::min(variant, kWorldShadowTaps.size() - 1)];
    world.Use();
    SetMat4(world, "uViewProjection", viewProjection);
    SetMat4(world, "uShadowMatrix", ShadowMatrix(lightMatrix));
    SetVec3(world, "uTowardsSun", kTowardsSun);
    SetVec3(world, "uSunColour", kSunColour);
    SetVec3(world, "uSkyLight", kSkyLight);
    SetVec3(world, "uGroundLight", kGroundLight);
    SetVec3(world, "uFogColour", kHorizon);
    SetVec3(world, "uCamera", view.position);
    SetVec3(world, "uViewForward", forward);
    glUniform1f(world.Uniform("uFogStart"), kFogStart);
    glUniform1f(world.Uniform("uFogEnd"), kFogEnd);
    glUniform1f(world.Uniform("uShadowTexel"), 1.0f / static_cast<float>(std::max(shadowSize_, 1)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    // One tap reads the nearest texel's comparison alone: on a software rasteriser the filtered
    // one costs as much again as the rest of the world's shading.
    glBindSampler(0, shadowTaps == 1 ? nearestSampler_ : 0);
    glUniform1i(world.Uniform("uShadowMap"), 0);

    // Faces wind counter-clockwise seen from outside; the view's mirror turns that round.
    // What stands on the ground goes first, so the depth test spares the ground's pixels under it.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    DrawInstances(seen, &DrawList::mirrored);
    glFrontFace(GL_CW);
    DrawInstances(seen, &DrawList::solid);
    DrawSolidProps();
    scenery_->DrawOnce();
    glDisable(GL_CULL_FACE);

    glDepthMask(GL_FALSE);
    if (DrawSky(viewProjection, view.position, farthest.has_value())) world.Use();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (Prop& prop : props_)
        if (prop.opacity < 0.999f) {
            Instance faded;
            faded.colour.a = prop.opacity;
            propMesh_->DrawPart(prop.firstIndex, prop.indexCount, {faded});
        }
    DrawInstances(seen, &DrawList::seeThrough);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindSampler(0, 0);
}

}  // namespace crossing::platform
