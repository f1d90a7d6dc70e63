/*
 * Creates the interface's objects and sets where they go on wide and upright screens. Every maker
 * goes through Panel, which gives the object its UiRect, and then adds what makes it a card,
 * label, button, slider or toggle. The static placement helpers edit that UiRect afterwards
 * without checking for it, so they work only on objects that have one. Upright is a conversion in
 * front of Portrait.
 */
#include "scene/ui_builder.h"

#include <cassert>

namespace crossing::scene {

using platform::Object;

namespace {

const glm::vec4 kControl(0.16f, 0.2f, 0.28f, 0.92f);

}  // namespace

Object& UiBuilder::Panel(const std::string& name, Object* parent, glm::vec2 centre, glm::vec2 size,
                         glm::vec4 background) {
    Object& panel = scene_.CreateObject(name, parent);
    panel.AddComponent<platform::UiRect>(centre, size);
    // A fully transparent background gets no Image at all. Labels and plain grouping panels rely
    // on this through the default background, whose alpha is 0.
    if (background.a > 0.0f) panel.AddComponent<platform::Image>("panel", background);
    return panel;
}

Object& UiBuilder::Card(const std::string& name, Object* parent, glm::vec2 centre, glm::vec2 size,
                        glm::vec4 background) {
    Object& card = Panel(name, parent, centre, size, background);
    card.GetComponent<platform::UiRect>()->blocksInput = true;
    return card;
}

Object& UiBuilder::Label(const std::string& name, Object* parent, glm::vec2 centre, glm::vec2 size,
                         const std::string& text, float fontSize) {
    Object& label = Panel(name, parent, centre, size);
    label.AddComponent<platform::Text>(text, fontSize);
    return label;
}

platform::Button& UiBuilder::MakeButton(const std::string& name, Object* parent, glm::vec2 centre, glm::vec2 size,
                                        const std::string& caption) {
    // The background, caption and Button share one object, so a caller can reach the Text through
    // the returned component's GetObject.
    Object& button = Panel(name, parent, centre, size, kControl);
    button.AddComponent<platform::Text>(caption, 24.0f);
    return button.AddComponent<platform::Button>();
}

platform::Slider& UiBuilder::MakeSlider(const std::string& name, Object* parent, glm::vec2 centre, float minValue,
                                        float maxValue, bool wholeNumbers, const std::string& caption) {
    // The given centre is the row's, not the track's. For a row at x 917 the track is centred on
    // 977 and covers 847 to 1107, and the caption is centred on 767 and covers 692 to 842. The
    // caption is a child of the track, yet its centre is still given in layout coordinates.
    Object& slider = Panel(name, parent, centre + glm::vec2(60.0f, 0.0f), {260.0f, 32.0f}, kControl);
    Label(name + "Caption", &slider, centre - glm::vec2(150.0f, 0.0f), {150.0f, 66.0f}, caption, 20.0f);
    return slider.AddComponent<platform::Slider>(minValue, maxValue, wholeNumbers);
}

platform::Toggle& UiBuilder::MakeToggle(const std::string& name, Object* parent, glm::vec2 centre,
                                        const std::string& caption) {
    // Tall enough for a caption of two lines at a small window's smallest text.
    Object& toggle = Panel(name, parent, centre, {250.0f, 66.0f}, kControl);
    toggle.AddComponent<platform::Text>(caption, 20.0f);
    return toggle.AddComponent<platform::Toggle>();
}

void UiBuilder::Anchor(Object& group, glm::vec2 anchor) { group.GetComponent<platform::UiRect>()->anchor = anchor; }

void UiBuilder::Portrait(Object& group, glm::vec2 centre, glm::vec2 anchor, float scale) {
    // Replaces the whole upright placement, including any size set earlier, so UprightSize has to
    // come after this call.
    group.GetComponent<platform::UiRect>()->portrait = platform::UiPortrait{centre, anchor, scale, std::nullopt};
}

void UiBuilder::UprightSize(Object& group, glm::vec2 size) {
    auto& portrait = group.GetComponent<platform::UiRect>()->portrait;
    // Needs an earlier Portrait or Upright call on the same object, since there is no placement to
    // hold the size before that.
    assert(portrait && "placed upright before it is sized there");
    portrait->size = size;
}

void UiBuilder::Upright(Object& object, glm::vec2 at, float scale) {
    // The portrait placement scales about the screen's centre, which is the frame's.
    const glm::vec2 frameCentre(360.0f, 640.0f);
    const glm::vec2 layoutCentre(platform::UiRect::kReferenceWidth * 0.5f, platform::UiRect::kReferenceHeight * 0.5f);
    // Dividing by the scale cancels the later scaling about the centre, so the object lands
    // exactly at the given point. For x 185 at scale 1.2, (185 - 360) / 1.2 is about -145.8, which
    // gives 494.2 in the layout; scaled again, it is 175 left of centre as asked. The scale must
    // not be zero.
    Portrait(object, (at - frameCentre) / scale + layoutCentre, screen::kCentre, scale);
}

}  // namespace crossing::scene
