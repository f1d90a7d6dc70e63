/*
 * Projects each label showing now to a pixel position, measures its runs of text and centres a box
 * there, then paints the runs from that box. Measuring and painting are separate passes because
 * the boxes are stacked against each other in between, which needs all their sizes. The two
 * vectors run in step: a label that is skipped enters neither, so box i belongs to placed entry i.
 */
#include "platform/render/floating_label_painter.h"

#include <cfloat>

#include <imgui.h>

#include "platform/fx/floating_labels.h"
#include "platform/fx/label_stack.h"
#include "platform/render/ui_font.h"
#include "platform/render/view_camera.h"
#include "platform/runtime/scene.h"
#include "platform/ui/rich_text.h"

namespace crossing::platform {

namespace {

ImU32 Colour(glm::vec4 c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, glm::clamp(c.a * alpha, 0.0f, 1.0f)));
}

}  // namespace

void DrawFloatingLabels(Scene& scene, ImDrawList& list, const UiFont& font, glm::ivec2 framebufferSize, float scale) {
    const double now = scene.time.time;
    const auto& labels = scene.Shared<FloatingLabels>().Showing(now);
    if (labels.empty()) return;
    const glm::vec2 size(framebufferSize);
    const ViewCamera view = SceneView(scene, size.x / size.y);
    const glm::mat4 viewProjection = view.projection * view.view;
    // Laid out first, then stacked so that labels born together never cover each other.
    struct Placed {
        // Points into the list behind `labels`, which must stay unchanged until the painting loop
        // is done.
        const FloatingLabel* label;
        ImFont* face;
        float pixels;
        std::vector<TextRun> runs;
    };
    std::vector<Placed> placed;
    std::vector<glm::vec4> boxes;
    for (const FloatingLabel& label : labels) {
        const glm::vec4 clip = viewProjection * glm::vec4(FloatingLabels::PlaceAt(label, now), 1.0f);
        // At or behind the eye, dividing by w would fail or mirror the point onto the screen.
        if (clip.w <= 0.0f) continue;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // A little larger as it appears, then its own size.
        const float pop = 1.0f + 0.35f * glm::max(0.0f, 1.0f - FloatingLabels::Progress(label, now) * 8.0f);
        // Progress 0 gives 1.35 times the size, 0.0625 gives 1.175, and from 0.125 on it is 1.
        const float pixels = label.fontSize * scale * pop;
        ImFont* face = font.Pick(pixels);
        if (face == nullptr) continue;
        std::vector<TextRun> runs = ParseRichText(label.text);
        float width = 0.0f;
        for (const TextRun& run : runs)
            width += face->CalcTextSizeA(pixels, FLT_MAX, 0.0f, run.text.data(), run.text.data() + run.text.size()).x;
        // Clip space has y up and pixels have y down, hence the flipped sign. A label 100 pixels
        // wide at ndc.x 0 in a 1280 pixel view starts at 640 - 50 = 590.
        const glm::vec2 at((ndc.x * 0.5f + 0.5f) * size.x - width * 0.5f,
                           (0.5f - ndc.y * 0.5f) * size.y - pixels * 0.5f);
        boxes.push_back({at.x, at.y, at.x + width, at.y + pixels * 1.15f});
        placed.push_back({&label, face, pixels, std::move(runs)});
    }
    StackUpward(boxes, 2.0f * scale);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        const float alpha = FloatingLabels::Opacity(*p.label, now);
        ImVec2 at(boxes[i].x, boxes[i].y);
        const float o = glm::max(1.0f, 2.0f * scale);
        for (const TextRun& run : p.runs) {
            const char* begin = run.text.data();
            const char* end = begin + run.text.size();
            // The dark copies go down first so that the coloured text lands on top of them.
            for (const ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o), ImVec2(o, o)})
                list.AddText(p.face, p.pixels, ImVec2(at.x + d.x, at.y + d.y),
                             Colour({0.04f, 0.04f, 0.05f, 1.0f}, alpha * 0.85f), begin, end);
            list.AddText(p.face, p.pixels, at, Colour(run.color, alpha), begin, end);
            // Same face and size as in the measuring pass, so the runs fill the width that was
            // centred.
            at.x += p.face->CalcTextSizeA(p.pixels, FLT_MAX, 0.0f, begin, end).x;
        }
    }
}

}  // namespace crossing::platform
