/*
 * Copies a drawn frame into the bound framebuffer and smooths its jagged edges in a single
 * full-screen pass. The constructor joins the triangle's corner function to the vertex body and
 * builds the program; Draw sets the state, hands over the texture and the size of one texel, and
 * draws the triangle. All filtering happens in the fragment shader, which returns early on flat
 * pixels after five reads.
 */
#include "platform/render/edge_smoothing.h"

#include <string>

namespace crossing::platform {

namespace {

// Corners lie at -1 or 3 on each axis, so vUv is 0 or 2 there and the visible part, -1 to 1, gets
// 0 to 1.
const char* kVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = FullScreenCorner();
    vUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// The brightness across the four diagonal neighbours gives the edge's direction; two samples
// along it, or four reaching further when those stay within the neighbours' range, are the
// pixel's new colour.
const char* kFragment = R"(
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel;
layout(location = 0) out vec4 fragColour;
float Brightness(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 At(vec2 offset) { return texture(uFrame, vUv + offset * uTexel).rgb; }
void main() {
    vec3 centre = At(vec2(0.0));
    float m = Brightness(centre);
    float nw = Brightness(At(vec2(-1.0, 1.0)));
    float ne = Brightness(At(vec2(1.0, 1.0)));
    float sw = Brightness(At(vec2(-1.0, -1.0)));
    float se = Brightness(At(vec2(1.0, -1.0)));
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.05, hi * 0.125)) {
        fragColour = vec4(centre, 1.0);
        return;
    }
    vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float damp = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + damp), -8.0, 8.0);
    vec3 near = 0.5 * (At(along * (1.0 / 3.0 - 0.5)) + At(along * (2.0 / 3.0 - 0.5)));
    vec3 far = near * 0.5 + 0.25 * (At(along * -0.5) + At(along * 0.5));
    float b = Brightness(far);
    fragColour = vec4(b < lo || b > hi ? near : far, 1.0);
}
)";

}  // namespace

// The corner source goes first because GLSL needs FullScreenCorner declared before main calls it.
EdgeSmoothing::EdgeSmoothing()
    : program_((std::string(FullScreenTriangle::kCornerSource) + kVertex).c_str(), kFragment) {}

void EdgeSmoothing::Draw(GLuint texture, glm::ivec2 size) const {
    // These three stay off after the call, so a later pass that needs one must enable it again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(program_.Uniform("uFrame"), 0);
    // The shader counts its offsets in pixels; this turns them into texture coordinates, 1/1280
    // across for a frame 1280 wide.
    glUniform2f(program_.Uniform("uTexel"), 1.0f / static_cast<float>(size.x), 1.0f / static_cast<float>(size.y));
    triangle_.Draw();
}

}  // namespace crossing::platform
