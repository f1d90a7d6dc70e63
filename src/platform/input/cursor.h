#pragma once

#include <string>

#include <glm/glm.hpp>

namespace crossing::platform {

// The game's own mouse cursor and whether the pointer is kept inside the window. It keeps
// what it is asked; the window draws the image and applies the confinement.
class Cursor {
public:
    void SetImage(const std::string& image, glm::vec2 hotSpot) {
        image_ = image;
        hotSpot_ = hotSpot;
    }
    void SetConfined(bool confined) { confined_ = confined; }

    const std::string& Image() const { return image_; }
    glm::vec2 HotSpot() const { return hotSpot_; }
    bool Confined() const { return confined_; }

private:
    std::string image_;
    glm::vec2 hotSpot_{0.0f};
    bool confined_ = false;
};

}  // namespace crossing::platform
