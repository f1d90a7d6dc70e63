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
// A changed part is drawn again into the texture while it is at most this share of what the
// texture covers; past that, drawing the frame as it is costs less.
constexpr float kMostRedrawn = 0.5f;
constexpr std::uint64_t kSeed = 0x9E3779B97F4A7C15ull;

// Bytes folded into a running number, eight at a time.
std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t at = 0; at < bytes; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p + at, std::min<std::size_t>(8, bytes - at));
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 29;
    }
    return hash;
}

// Maps pixels to clip space: at a width of 1280, x = 320 becomes 320 / 1280 * 2 - 1 = -0.5. Y
// already runs up in the coverage, so nothing is flipped.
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
    // Clearing keeps the capacity, so steady frames need no new allocation.
    bytes.clear();
    Append(bytes, &data.DisplaySize, 1);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            // The bytes are left incomplete here, so the caller must not keep them for comparison.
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

// The vertex array records the buffer and its layout once. MarkCoverage later refills the same
// buffer, so this setup stays valid whatever the number of vertices. Needs a current GL context,
// as does the destructor.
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

// An empty last_ matches no frame, since Describe writes at least the display size. The next Draw
// therefore goes straight to ImGui, and the texture is captured again at the earliest on the one
// after.
void UiLayerCache::Forget() {
    captured_ = false;
    last_.clear();
}

void UiLayerCache::Draw(ImDrawData& data, glm::ivec2 framebufferSize) {
    const bool describable = Describe(data, current_) && compose_->Error().empty();
    const bool same = describable && current_ == last_;
    const bool ready = captured_ && framebufferSize == textureSize_;
    // The tiles are looked at only where the texture is made or a part of it drawn again; a
    // frame the same as the last keeps the last one's.
    if (same && !ready) {
        Fingerprint(data, framebufferSize);
        DrawInto(data, framebufferSize, {glm::ivec2(0), framebufferSize});
        UploadCoverage();
        captured_ = true;
        std::swap(lastTiles_, tiles_);
    } else if (!same && ready && describable) {
        Fingerprint(data, framebufferSize);
        ChangedParts();
        long redrawn = 0;
        for (const Box& part : changed_) redrawn += static_cast<long>(part.hi.x - part.lo.x) * (part.hi.y - part.lo.y);
        const auto covered = std::count_if(tiles_.begin(), tiles_.end(), [](std::uint64_t t) { return t != 0; });
        captured_ = static_cast<float>(redrawn) <= kMostRedrawn * static_cast<float>(covered * kTile * kTile);
        if (captured_) {
            for (const Box& part : changed_) DrawInto(data, framebufferSize, part);
            // The same pixels from lists put together otherwise leave nothing to draw again.
            if (!changed_.empty()) UploadCoverage();
        }
        std::swap(lastTiles_, tiles_);
    } else if (!same) {
        captured_ = false;
    }
    if (captured_)
        Compose();
    else
        ImGui_ImplOpenGL3_RenderDrawData(&data);
    drewFromCache_ = captured_;
    std::swap(last_, current_);
    if (!describable) last_.clear();
}

// The part of the texture cleared and drawn again, every list clipped to it.
void UiLayerCache::DrawInto(ImDrawData& data, glm::ivec2 size, Box part) {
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
    glEnable(GL_SCISSOR_TEST);
    glScissor(part.lo.x, part.lo.y, part.hi.x - part.lo.x, part.hi.y - part.lo.y);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // ImGui's y runs down from the top.
    const ImVec2 origin = data.DisplayPos;
    const ImVec4 clip(origin.x + static_cast<float>(part.lo.x), origin.y + static_cast<float>(size.y - part.hi.y),
                      origin.x + static_cast<float>(part.hi.x), origin.y + static_cast<float>(size.y - part.lo.y));
    saved_.clear();
    for (int n = 0; n < data.CmdListsCount; ++n)
        for (ImDrawCmd& command : data.CmdLists[n]->CmdBuffer) {
            ImVec4& c = command.ClipRect;
            saved_.emplace_back(c.x, c.y, c.z, c.w);
            c = ImVec4(std::max(c.x, clip.x), std::max(c.y, clip.y), std::min(c.z, clip.z), std::min(c.w, clip.w));
        }
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    std::size_t i = 0;
    for (int n = 0; n < data.CmdListsCount; ++n)
        for (ImDrawCmd& command : data.CmdLists[n]->CmdBuffer) {
            const glm::vec4 c = saved_[i++];
            command.ClipRect = ImVec4(c.x, c.y, c.z, c.w);
        }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
}

// Each triangle's corners, texture and clip folded into every tile its box touches, within
// its clip rectangle, in the order they are drawn.
void UiLayerCache::Fingerprint(const ImDrawData& data, glm::ivec2 size) {
    tileCount_ = (size + kTile - 1) / kTile;
    tiles_.assign(static_cast<std::size_t>(tileCount_.x * tileCount_.y), 0);
    const glm::vec2 origin(data.DisplayPos.x, data.DisplayPos.y);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            const glm::vec2 clipLo = glm::vec2(command.ClipRect.x, command.ClipRect.y) - origin;
            const glm::vec2 clipHi = glm::vec2(command.ClipRect.z, command.ClipRect.w) - origin;
            std::uint64_t commandHash = Mix(kSeed, &command.ClipRect, sizeof(command.ClipRect));
            commandHash = Mix(commandHash, &command.TextureId, sizeof(command.TextureId));
            for (unsigned int i = 0; i + 2 < command.ElemCount; i += 3) {
                glm::vec2 lo(1e9f), hi(-1e9f);
                std::uint64_t hash = commandHash;
                for (unsigned int corner = 0; corner < 3; ++corner) {
                    const ImDrawIdx index = list.IdxBuffer[static_cast<int>(command.IdxOffset + i + corner)];
                    const ImDrawVert& v = list.VtxBuffer[static_cast<int>(command.VtxOffset + index)];
                    hash = Mix(hash, &v, sizeof(v));
                    lo = glm::min(lo, glm::vec2(v.pos.x, v.pos.y) - origin);
                    hi = glm::max(hi, glm::vec2(v.pos.x, v.pos.y) - origin);
                }
                lo = glm::max(lo, clipLo);
                hi = glm::min(hi, clipHi);
                if (lo.x >= hi.x || lo.y >= hi.y) continue;
                // ImGui's y runs down; the framebuffer's up.
                const glm::ivec2 first = glm::clamp(glm::ivec2(glm::floor(glm::vec2(lo.x, size.y - hi.y))) / kTile,
                                                    glm::ivec2(0), tileCount_ - 1);
                const glm::ivec2 last = glm::clamp(glm::ivec2(glm::ceil(glm::vec2(hi.x, size.y - lo.y))) / kTile,
                                                   glm::ivec2(0), tileCount_ - 1);
                for (int y = first.y; y <= last.y; ++y)
                    for (int x = first.x; x <= last.x; ++x) {
                        std::uint64_t& tile = tiles_[static_cast<std::size_t>(y * tileCount_.x + x)];
                        tile = Mix(tile == 0 ? kSeed : tile, &hash, sizeof(hash));
                        if (tile == 0) tile = 1;
                    }
            }
        }
    }
}

// Each run of rows with a changed tile gives a box, from its first changed column to its last:
// a label moving in the middle and a count changing at the top are two small boxes, not one
// large one.
void UiLayerCache::ChangedParts() {
    changed_.clear();
    if (lastTiles_.size() != tiles_.size()) {
        changed_.push_back({glm::ivec2(0), textureSize_});
        return;
    }
    Box tiles{tileCount_, glm::ivec2(0)};
    auto close = [&] {
        if (tiles.hi.x <= tiles.lo.x) return;
        changed_.push_back({tiles.lo * kTile, glm::min(tiles.hi * kTile, textureSize_)});
        tiles = {tileCount_, glm::ivec2(0)};
    };
    for (int y = 0; y < tileCount_.y; ++y) {
        bool changed = false;
        for (int x = 0; x < tileCount_.x; ++x) {
            const auto i = static_cast<std::size_t>(y * tileCount_.x + x);
            if (tiles_[i] == lastTiles_[i]) continue;
            changed = true;
            tiles.lo = glm::min(tiles.lo, glm::ivec2(x, y));
            tiles.hi = glm::max(tiles.hi, glm::ivec2(x + 1, y + 1));
        }
        if (!changed) close();
    }
    close();
}

// Two triangles for each run of covered tiles along a row.
void UiLayerCache::UploadCoverage() {
    coverage_.clear();
    for (int y = 0; y < tileCount_.y; ++y)
        for (int x = 0; x < tileCount_.x;) {
            if (tiles_[static_cast<std::size_t>(y * tileCount_.x + x)] == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < tileCount_.x && tiles_[static_cast<std::size_t>(y * tileCount_.x + x)] != 0) ++x;
            const glm::vec2 lo(start * kTile, y * kTile);
            const glm::vec2 hi = glm::min(glm::vec2(x * kTile, (y + 1) * kTile), glm::vec2(textureSize_));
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
    // The source is already multiplied by its alpha, so it is added whole: white at half alpha is
    // stored as 0.5, and over a ground of 0.2 gives 0.5 + 0.2 * 0.5 = 0.6, as drawing it directly
    // would.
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
