#include "platform/render/ui_renderer.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <vector>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "platform/anim/triggered_animation.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/render/floating_label_painter.h"
#include "platform/render/ui_layer_cache.h"
#include "platform/runtime/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace crossing::platform {

namespace {

#if defined(__EMSCRIPTEN__)
constexpr const char* kGlslVersion = "#version 300 es";
#else
constexpr const char* kGlslVersion = "#version 330 core";
#endif

// Text larger than this many times its layout size is drawn from scaled glyphs, which keeps
// the atlas small on very large screens.
constexpr float kMaxFontScale = 2.0f;

// A fade image's animation fades it out; any other triggered animation (the level banner)
// shows its object only while it plays.
constexpr const char* kFadeParameter = "fade";

ImU32 Colour(glm::vec4 c, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// How much of an object its animations let show, from 0 (hidden) to 1.
float AnimatedOpacity(const Object& object) {
    float opacity = 1.0f;
    for (const Object* o = &object; o != nullptr; o = o->transform.Parent()) {
        const auto* animation = o->GetComponent<TriggeredAnimation>();
        if (animation == nullptr || !animation->enabled) continue;
        const float p = animation->Progress();
        if (animation->parameter == kFadeParameter) {
            opacity *= 1.0f - p;
            continue;
        }
        if (p <= 0.0f) return 0.0f;
        // In quickly, a few blinks, out at the end.
        const float blink = 0.8f + 0.2f * std::cos(p * 6.0f * 3.14159265f);
        opacity *= Smooth(p / 0.12f) * Smooth((1.0f - p) / 0.2f) * blink;
    }
    return opacity;
}

// A text shown only while its own triggered animation plays: a banner over the world.
bool IsBanner(const Object& object) {
    const auto* animation = object.GetComponent<TriggeredAnimation>();
    return animation != nullptr && animation->enabled && animation->parameter != kFadeParameter &&
           object.GetComponent<Text>() != nullptr;
}

// A dark plate with a light rim behind a banner's lines, so it reads on any ground.
// `scale` is the banner's own, and `textPixels` the size its lines are drawn at.
void DrawBannerBacking(const Object& object, ImDrawList& list, float scale, float textPixels, glm::vec4 box,
                       float opacity) {
    const Text& text = *object.GetComponent<Text>();
    const float lines = 1.0f + static_cast<float>(std::count(text.text.begin(), text.text.end(), '\n'));
    const float height = std::max(box.w - box.y, lines * textPixels * 1.18f + 16.0f * scale);
    const float middle = (box.y + box.w) * 0.5f;
    const ImVec2 lo(box.x, middle - height * 0.5f), hi(box.z, middle + height * 0.5f);
    const float rounding = 14.0f * scale;
    list.AddRectFilled(lo, hi, Colour({0.04f, 0.05f, 0.08f, 0.72f}, opacity), rounding);
    list.AddRect(lo, hi, Colour({1.0f, 0.86f, 0.35f, 0.9f}, opacity), rounding, 0, 3.0f * scale);
}

// A character of laid-out text.
struct Glyph {
    const char* begin;
    const char* end;
    ImU32 colour;
    float width;
    bool blank;
};

std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

struct UiRenderer::Frame {
    ImDrawList* list = nullptr;
    ScreenLayout layout{glm::vec2(1280.0f, 720.0f)};
    // Pixels per layout pixel of the object being drawn.
    float scale = 1.0f;
    // A key has been used, so the key captions show.
    bool keyCaptions = false;

    // A screen point as ImGui has it, y down.
    ImVec2 Flip(glm::vec2 pixel) const { return ImVec2(pixel.x, layout.Screen().y - pixel.y); }
    // An object's rectangle as pixels: min x, min y, max x, max y, with y down.
    glm::vec4 Box(const Object& object) const {
        const glm::vec4 b = layout.Box(object);
        return {b.x, layout.Screen().y - b.w, b.z, layout.Screen().y - b.y};
    }
};

UiRenderer::UiRenderer(const std::vector<std::string>& interfaceStrings, const std::string& fontPath)
    : font_(fontPath) {
    for (const std::string& text : interfaceStrings) font_.Want(text);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui_ImplOpenGL3_Init(kGlslVersion);
    // Its shaders built now, with the renderer's, rather than in the first frame; the font
    // texture waits for the scene's texts and is our own (FontTexture).
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    cache_ = std::make_unique<UiLayerCache>();
}

UiRenderer::~UiRenderer() {
    cache_.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

void UiRenderer::WantTexts(Scene& scene) {
    // Everything the scene will show is asked for once when it loads; after that the shown
    // texts are checked, as the log and the labels change.
    const bool loaded = scene.ActiveSceneName() != loadedScene_;
    loadedScene_ = scene.ActiveSceneName();
    for (const Object* o : scene.Objects()) {
        if (!loaded && !o->ActiveInHierarchy()) continue;
        for (const Text* text : o->GetComponents<Text>())
            if (loaded || text->enabled) font_.Want(text->text);
    }
}

void UiRenderer::Draw(Scene& scene, glm::ivec2 framebufferSize, const PointerView& pointer) {
    if (framebufferSize.x <= 0 || framebufferSize.y <= 0) return;
    Frame frame;
    const Input& input = scene.Shared<Input>();
    frame.layout = ScreenLayout(glm::vec2(framebufferSize), input.pixelRatio, input.safeInsets);
    frame.keyCaptions = input.KeyUsed();

    WantTexts(scene);
    const float fontScale = std::min(frame.layout.Scale(), kMaxFontScale);
    const bool rescaled = std::abs(fontScale - font_.BuiltScale()) > font_.BuiltScale() * 0.15f;
    if (font_.Stale() || rescaled || !fontTexture_.Made()) {
        const std::string problem = font_.Build(*ImGui::GetIO().Fonts, fontScale);
        if (!problem.empty() && fontProblem_.empty()) {
            fontProblem_ = problem;
            scene.log.Write(problem);
        }
        fontTexture_.Make(*ImGui::GetIO().Fonts);
        cache_->Forget();
    }

    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(framebufferSize.x), static_cast<float>(framebufferSize.y));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    frame.list = ImGui::GetBackgroundDrawList();
    DrawFloatingLabels(scene, *frame.list, font_, framebufferSize, frame.scale);

    for (const Object* object : scene.Objects())
        if (object->ActiveInHierarchy() && object->GetComponent<UiRect>() != nullptr)
            DrawObject(*object, frame, pointer);
    DrawCursor(scene, frame, pointer);

    ImGui::Render();
    // The cursor moves with the mouse, so it is drawn on its own over the rest, which may
    // hold still.
    ImDrawData& all = *ImGui::GetDrawData();
    const ImDrawList* cursor = ImGui::GetForegroundDrawList();
    ImDrawData still = all, onTop = all;
    lists_.clear();
    for (int n = 0; n < all.CmdListsCount; ++n)
        if (all.CmdLists[n] != cursor) lists_.push_back(all.CmdLists[n]);
    const auto stillCount = static_cast<int>(lists_.size());
    for (int n = 0; n < all.CmdListsCount; ++n)
        if (all.CmdLists[n] == cursor) lists_.push_back(all.CmdLists[n]);
    still.CmdLists = lists_.data();
    still.CmdListsCount = stillCount;
    onTop.CmdLists = lists_.data() + stillCount;
    onTop.CmdListsCount = static_cast<int>(lists_.size()) - stillCount;
    cache_->Draw(still, framebufferSize);
    if (onTop.CmdListsCount > 0) ImGui_ImplOpenGL3_RenderDrawData(&onTop);
}

bool UiRenderer::DrewFromCache() const { return cache_->DrewFromCache(); }

bool UiRenderer::CoversScreen(const Scene& scene, glm::ivec2 framebufferSize) const {
    const ScreenLayout layout{glm::vec2(framebufferSize)};
    for (const Object* object : scene.Objects()) {
        if (!object->ActiveInHierarchy() || object->GetComponent<UiRect>() == nullptr) continue;
        const auto* image = object->GetComponent<Image>();
        if (image == nullptr || !image->enabled || image->color.a < 0.999f || AnimatedOpacity(*object) < 0.999f)
            continue;
        if (std::abs(EulerDegrees(object->transform.Rotation()).z) > 1e-3f) continue;
        const glm::vec4 box = layout.Box(*object);
        if (box.x <= 0.0f && box.y <= 0.0f && box.z >= static_cast<float>(framebufferSize.x) &&
            box.w >= static_cast<float>(framebufferSize.y))
            return true;
    }
    return false;
}

void UiRenderer::DrawObject(const Object& object, const Frame& frame, const PointerView& pointer) {
    const float opacity = AnimatedOpacity(object);
    if (opacity <= 0.001f) return;
    ImDrawList& list = *frame.list;
    Frame own = frame;
    own.scale = frame.layout.ScaleOf(object);
    const auto& rect = *object.GetComponent<UiRect>();
    const glm::vec4 box = frame.Box(object);
    const ImVec2 lo(box.x, box.y), hi(box.z, box.w);

    // Clipped by every enabled mask above it; a text under a mask is a scrolling log.
    int clips = 0;
    bool scrolling = object.GetComponent<Mask>() != nullptr;
    for (const Object* o = object.transform.Parent(); o != nullptr; o = o->transform.Parent()) {
        const auto* mask = o->GetComponent<Mask>();
        const auto* maskRect = o->GetComponent<UiRect>();
        if (mask == nullptr || maskRect == nullptr) continue;
        scrolling = true;
        if (!mask->enabled) continue;
        const glm::vec4 m = frame.Box(*o);
        list.PushClipRect(ImVec2(m.x, m.y), ImVec2(m.z, m.w), true);
        ++clips;
    }

    const bool fullScreen = rect.size.x >= UiRect::kReferenceWidth && rect.size.y >= UiRect::kReferenceHeight;
    const float rounding = fullScreen ? 0.0f : std::min(8.0f * own.scale, std::min(hi.x - lo.x, hi.y - lo.y) * 0.25f);
    if (const auto* image = object.GetComponent<Image>(); image != nullptr && image->enabled) {
        // A turned image (the title's emblem) turns about its centre, counter-clockwise for
        // a positive angle about z, as the layout's y points up.
        const float turn = glm::radians(EulerDegrees(object.transform.Rotation()).z);
        if (std::abs(std::sin(turn)) > 1e-4f || std::cos(turn) < 0.0f) {
            const glm::vec2 c = rect.centre, h = rect.size * 0.5f;
            ImVec2 corners[4];
            const glm::vec2 offsets[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
            for (int i = 0; i < 4; ++i) {
                const glm::vec2 o = offsets[i];
                const glm::vec2 p = c + glm::vec2(o.x * std::cos(turn) - o.y * std::sin(turn),
                                                  o.x * std::sin(turn) + o.y * std::cos(turn));
                corners[i] = frame.Flip(frame.layout.ToScreen(object, p));
            }
            list.AddQuadFilled(corners[0], corners[1], corners[2], corners[3], Colour(image->color, opacity));
        } else {
            list.AddRectFilled(lo, hi, Colour(image->color, opacity), rounding);
        }
    }

    // A disabled widget draws nothing of its own; its object's image and text still show.
    const Selectable* widget = object.GetComponent<Selectable>();
    if (widget != nullptr && !widget->enabled) widget = nullptr;
    const auto* button = dynamic_cast<const Button*>(widget);
    const auto* toggle = dynamic_cast<const Toggle*>(widget);
    const auto* slider = dynamic_cast<const Slider*>(widget);
    const bool refused = widget != nullptr && !widget->AcceptsInput();
    const bool hovered = widget != nullptr && !refused && pointer.visible &&
                         BoxContains(frame.layout.TouchBox(object), pointer.position);
    // Whole-screen presses (the failed panel, the score panels' totals) and cards pressed
    // anywhere to close get no highlight.
    const bool plain = fullScreen || rect.blocksInput || object.GetComponent<Image>() == nullptr;
    if (button != nullptr && !plain && (button->Held() || hovered))
        list.AddRectFilled(lo, hi, Colour({1, 1, 1, button->Held() ? 0.22f : 0.1f}, opacity), rounding);

    glm::vec4 textBox = box;
    if (toggle != nullptr) {
        const float side = std::min((hi.y - lo.y) * 0.6f, 26.0f * own.scale);
        const ImVec2 a(lo.x + 10.0f * own.scale, (lo.y + hi.y - side) * 0.5f), b(a.x + side, a.y + side);
        list.AddRectFilled(
            a, b,
            Colour(toggle->IsOn() ? glm::vec4(0.3f, 0.78f, 0.45f, 1.0f) : glm::vec4(0.05f, 0.06f, 0.08f, 1.0f),
                   opacity),
            3.0f * own.scale);
        list.AddRect(a, b, Colour({0.85f, 0.88f, 0.92f, 1.0f}, opacity), 3.0f * own.scale, 0, 1.5f * own.scale);
        if (toggle->IsOn()) {
            const ImVec2 points[] = {{a.x + side * 0.2f, a.y + side * 0.52f},
                                     {a.x + side * 0.42f, a.y + side * 0.74f},
                                     {a.x + side * 0.8f, a.y + side * 0.28f}};
            list.AddPolyline(points, 3, Colour({1, 1, 1, 1}, opacity), 0, 2.5f * own.scale);
        }
        textBox.x = b.x + 6.0f * own.scale;
    }
    if (slider != nullptr) {
        const float span = slider->maxValue - slider->minValue;
        const float t = span != 0.0f ? std::clamp((slider->Value() - slider->minValue) / span, 0.0f, 1.0f) : 0.0f;
        const float y = (lo.y + hi.y) * 0.5f, pad = 14.0f * own.scale, half = 3.0f * own.scale;
        const float x = lo.x + pad + t * (hi.x - lo.x - 2.0f * pad);
        list.AddRectFilled(ImVec2(lo.x + pad, y - half), ImVec2(hi.x - pad, y + half),
                           Colour({0.05f, 0.06f, 0.08f, 1.0f}, opacity), half);
        list.AddRectFilled(ImVec2(lo.x + pad, y - half), ImVec2(x, y + half),
                           Colour({0.3f, 0.7f, 0.95f, 1.0f}, opacity), half);
        list.AddCircleFilled(ImVec2(x, y), 9.0f * own.scale, Colour({0.92f, 0.94f, 0.97f, 1.0f}, opacity), 16);
    }

    if (IsBanner(object)) {
        const float textPixels = own.layout.TextPixels(object.GetComponent<Text>()->fontSize * own.scale);
        DrawBannerBacking(object, list, own.scale, textPixels, box, opacity);
    }
    for (const Text* text : object.GetComponents<Text>())
        if (text->enabled) DrawText(*text, own, textBox, scrolling, opacity * (refused ? 0.5f : 1.0f));
    if (refused && !plain) list.AddRectFilled(lo, hi, Colour({0, 0, 0, 0.4f}, opacity), rounding);

    // The caption shows whether or not the button takes input now, once a key was used:
    // a touch screen shows none.
    for (const Button* keyed : object.GetComponents<Button>()) {
        if (keyed->key.empty() || !frame.keyCaptions) continue;
        const char* caption = keyed->key.c_str();
        const float size = frame.layout.TextPixels(18.0f * own.scale);
        const float pad = 5.0f * own.scale;
        ImFont* font = font_.Pick(size);
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, caption);
        const ImVec2 a(hi.x - extent.x - pad * 3.0f, lo.y - extent.y - pad * 2.5f), b(hi.x, lo.y - pad * 0.5f);
        list.AddRectFilled(a, b, Colour({0.95f, 0.95f, 0.9f, 0.92f}, opacity), 4.0f * own.scale);
        list.AddText(font, size, ImVec2(a.x + pad * 1.5f, a.y + pad), Colour({0.1f, 0.1f, 0.12f, 1.0f}, opacity),
                     caption);
    }
    for (int i = 0; i < clips; ++i) list.PopClipRect();
}

void UiRenderer::DrawText(const Text& text, const Frame& frame, glm::vec4 box, bool scrolling, float alpha) const {
    const float size = frame.layout.TextPixels(text.fontSize * frame.scale);
    ImFont* font = font_.Pick(size);
    if (font == nullptr || size <= 0.0f) return;
    const float pad = 6.0f * frame.scale;
    const float maxWidth = std::max(box.z - box.x - 2.0f * pad, size);

    // Coloured runs into characters, then greedy lines broken at the box's width,
    // preferably after a blank.
    const std::vector<TextRun> runs = ParseRichText(text.text, text.color);
    std::vector<std::vector<Glyph>> lines(1);
    float width = 0.0f;
    for (const TextRun& run : runs) {
        const ImU32 colour = Colour(run.color, alpha);
        for (const char* c = run.text.data(); c < run.text.data() + run.text.size();) {
            const char* end =
                std::min(c + Utf8Length(static_cast<unsigned char>(*c)), run.text.data() + run.text.size());
            if (*c == '\n') {
                lines.emplace_back();
                width = 0.0f;
                c = end;
                continue;
            }
            const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, c, end).x;
            auto& line = lines.back();
            if (width + w > maxWidth && !line.empty()) {
                std::vector<Glyph> carried;
                const auto blank = std::find_if(line.rbegin(), line.rend(), [](const Glyph& g) { return g.blank; });
                if (blank != line.rend() && blank != line.rbegin()) {
                    carried.assign(blank.base(), line.end());
                    line.erase(blank.base(), line.end());
                }
                lines.push_back(std::move(carried));
                width = 0.0f;
                for (const Glyph& g : lines.back()) width += g.width;
            }
            lines.back().push_back({c, end, colour, w, *c == ' '});
            width += w;
            c = end;
        }
    }

    const float lineHeight = size * 1.18f;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float y = scrolling ? box.w - pad - blockHeight : (box.y + box.w - blockHeight) * 0.5f;
    const ImU32 shadow = Colour({0, 0, 0, 0.55f}, alpha);
    const float offset = std::max(1.0f, 1.2f * frame.scale);
    for (const auto& line : lines) {
        float lineWidth = 0.0f;
        for (const Glyph& g : line) lineWidth += g.width;
        float x = scrolling ? box.x + pad : (box.x + box.z - lineWidth) * 0.5f;
        if (!line.empty()) {
            // Same-coloured neighbours are drawn as one piece.
            for (std::size_t i = 0; i < line.size();) {
                std::size_t j = i + 1;
                float pieceWidth = line[i].width;
                while (j < line.size() && line[j].colour == line[i].colour && line[j].begin == line[j - 1].end)
                    pieceWidth += line[j++].width;
                frame.list->AddText(font, size, ImVec2(x + offset, y + offset), shadow, line[i].begin, line[j - 1].end);
                frame.list->AddText(font, size, ImVec2(x, y), line[i].colour, line[i].begin, line[j - 1].end);
                x += pieceWidth;
                i = j;
            }
        }
        y += lineHeight;
    }
}

void UiRenderer::DrawCursor(Scene& scene, const Frame& frame, const PointerView& pointer) const {
    if (!pointer.visible) return;
    const Cursor& cursor = scene.Shared<Cursor>();
    std::string name = cursor.Image();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool pressed = name.find("pressed") != std::string::npos;
    // The arrow's tip is at (16, 8) of its 32-pixel picture, where the hot spot says the
    // pointer is; a picture with another hot spot is placed so that spot is on the pointer.
    const float s = std::max(1.0f, frame.layout.Scale()) * (pressed ? 0.9f : 1.0f);
    const glm::vec2 hotSpot = cursor.Image().empty() ? glm::vec2(16.0f, 8.0f) : cursor.HotSpot();
    const ImVec2 tip(pointer.position.x + (16.0f - hotSpot.x) * s,
                     frame.layout.Screen().y - pointer.position.y + (8.0f - hotSpot.y) * s);
    auto p = [&](float x, float y) { return ImVec2(tip.x + x * s, tip.y + y * s); };
    const ImVec2 outline[] = {p(0, 0), p(0, 18), p(4.5f, 14), p(7.5f, 21), p(10.5f, 19.8f), p(7.6f, 13), p(13, 13)};
    const ImU32 fill = pressed ? Colour({1.0f, 0.83f, 0.25f, 1.0f}) : Colour({1, 1, 1, 1});
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    list.AddTriangleFilled(outline[0], outline[1], outline[6], fill);
    list.AddTriangleFilled(outline[2], outline[3], outline[5], fill);
    list.AddTriangleFilled(outline[3], outline[4], outline[5], fill);
    list.AddPolyline(outline, 7, Colour({0.05f, 0.05f, 0.06f, 1.0f}), ImDrawFlags_Closed, 1.4f * s);
}

}  // namespace crossing::platform
