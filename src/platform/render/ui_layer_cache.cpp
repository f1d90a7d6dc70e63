#include "platform/render/ui_layer_cache.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

namespace crossing::platform {

namespace {

// Coverage is kept by squares of this many pixels: a panel's corner costs a few spare pixels,
// a letter no more than its square.
constexpr int kTile = 16;

const char* kComposeVertex = R"(
layout(location = 0) in vec2 aPixel;
uniform vec2 uSize;
void main() { gl_Position = vec4(aPixel / uSize * 2.0 - 1.0, 0.0, 1.0); }
)";

// The texture holds colour already multiplied by its alpha, as blending onto clear black left it.
const char* kComposeFragment = R"(
uniform sampler2D uLayer;
layout(location = 0) out vec4 fragColour;
void main() { fragColour = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0); }
)";

template <typename T>
void Append(std::vector<unsigned char>& bytes, const T* data, std::size_t count) {
    const auto* begin = reinterpret_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), begin, begin + count * sizeof(T));
}

// Everything the lists would draw, so two frames that draw the same compare equal. False
// when a list calls back into code, which no bytes describe.
bool Describe(const ImDrawData& data, std::vector<unsigned char>& bytes) {
    bytes.clear();
    Append(bytes, &data.DisplaySize, 1);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback != nullptr) return false;
            Append(bytes, &command.ClipRect, 1);
            Append(bytes, &command.TextureId, 1);
            Append(bytes, &command.VtxOffset, 1);
            Append(bytes, &command.IdxOffset, 1);
            Append(bytes, &command.ElemCount, 1);
        }
        Append(bytes, list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.Size));
        Append(bytes, list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size));
    }
    return true;
}

}  // namespace

UiLayerCache::UiLayerCache() : compose_(std::make_unique<ShaderProgram>(kComposeVertex, kComposeFragment)) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);
}

UiLayerCache::~UiLayerCache() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void UiLayerCache::Forget() {
    captured_ = false;
    last_.clear();
}

void UiLayerCache::Draw(ImDrawData& data, glm::ivec2 framebufferSize) {
    const bool describable = Describe(data, current_);
    const bool same = describable && current_ == last_ && compose_->Error().empty();
    drewFromCache_ = false;
    if (!same) {
        captured_ = false;
        std::swap(last_, current_);
        if (!describable) last_.clear();
        ImGui_ImplOpenGL3_RenderDrawData(&data);
        return;
    }
    if (!captured_) {
        Capture(data, framebufferSize);
        MarkCoverage(data, framebufferSize);
        captured_ = true;
    }
    Compose();
    drewFromCache_ = true;
}

void UiLayerCache::Capture(ImDrawData& data, glm::ivec2 size) {
    GLint drawing = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    if (size != textureSize_) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        textureSize_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
}

// The tiles any triangle's box touches, within its clip rectangle, as runs along each row.
void UiLayerCache::MarkCoverage(const ImDrawData& data, glm::ivec2 size) {
    const glm::ivec2 tiles = (size + kTile - 1) / kTile;
    tiles_.assign(static_cast<std::size_t>(tiles.x * tiles.y), 0);
    const glm::vec2 origin(data.DisplayPos.x, data.DisplayPos.y);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            const glm::vec2 clipLo = glm::vec2(command.ClipRect.x, command.ClipRect.y) - origin;
            const glm::vec2 clipHi = glm::vec2(command.ClipRect.z, command.ClipRect.w) - origin;
            for (unsigned int i = 0; i + 2 < command.ElemCount; i += 3) {
                glm::vec2 lo(1e9f), hi(-1e9f);
                for (unsigned int corner = 0; corner < 3; ++corner) {
                    const ImDrawIdx index = list.IdxBuffer[static_cast<int>(command.IdxOffset + i + corner)];
                    const ImVec2 p = list.VtxBuffer[static_cast<int>(command.VtxOffset + index)].pos;
                    lo = glm::min(lo, glm::vec2(p.x, p.y) - origin);
                    hi = glm::max(hi, glm::vec2(p.x, p.y) - origin);
                }
                lo = glm::max(lo, clipLo);
                hi = glm::min(hi, clipHi);
                if (lo.x >= hi.x || lo.y >= hi.y) continue;
                // ImGui's y runs down; the framebuffer's up.
                const glm::ivec2 first = glm::clamp(glm::ivec2(glm::floor(glm::vec2(lo.x, size.y - hi.y))) / kTile,
                                                    glm::ivec2(0), tiles - 1);
                const glm::ivec2 last =
                    glm::clamp(glm::ivec2(glm::ceil(glm::vec2(hi.x, size.y - lo.y))) / kTile, glm::ivec2(0), tiles - 1);
                for (int y = first.y; y <= last.y; ++y)
                    std::memset(&tiles_[static_cast<std::size_t>(y * tiles.x + first.x)], 1,
                                static_cast<std::size_t>(last.x - first.x + 1));
            }
        }
    }
    coverage_.clear();
    for (int y = 0; y < tiles.y; ++y)
        for (int x = 0; x < tiles.x;) {
            if (tiles_[static_cast<std::size_t>(y * tiles.x + x)] == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < tiles.x && tiles_[static_cast<std::size_t>(y * tiles.x + x)] != 0) ++x;
            const glm::vec2 lo(start * kTile, y * kTile);
            const glm::vec2 hi = glm::min(glm::vec2(x * kTile, (y + 1) * kTile), glm::vec2(size));
            coverage_.insert(coverage_.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
        }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(coverage_.size() * sizeof(glm::vec2)), coverage_.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void UiLayerCache::Compose() const {
    if (coverage_.empty()) return;
    glViewport(0, 0, textureSize_.x, textureSize_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    compose_->Use();
    glUniform2f(compose_->Uniform("uSize"), static_cast<float>(textureSize_.x), static_cast<float>(textureSize_.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(compose_->Uniform("uLayer"), 0);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(coverage_.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glUseProgram(0);
}

}  // namespace crossing::platform
