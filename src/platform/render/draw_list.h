#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace crossing::platform {

// The shapes everything that moves is drawn from, each unit sized about its centre.
enum class Primitive { Cube, Cabin, Cylinder, Cone, Sphere, Count };
inline constexpr std::size_t kPrimitiveCount = static_cast<std::size_t>(Primitive::Count);

// One drawn copy of a primitive.
struct Instance {
    glm::mat4 model{1.0f};
    // Multiplies the primitive's white; alpha below 1 draws see-through.
    glm::vec4 colour{1.0f};
    // 0 lit by the sun, 1 glowing in its own colour.
    float emissive = 0.0f;
};

// What one frame draws of the scene's objects, by primitive; the still scenery is drawn
// apart. Mirrored copies (a negative scale) are kept apart, as their faces wind the other
// way; see-through pieces go last, without writing depth.
struct DrawList {
    std::array<std::vector<Instance>, kPrimitiveCount> solid;
    std::array<std::vector<Instance>, kPrimitiveCount> mirrored;
    std::array<std::vector<Instance>, kPrimitiveCount> seeThrough;

    void Add(Primitive shape, const glm::mat4& model, glm::vec4 colour, float emissive = 0.0f) {
        auto& list = colour.a < 0.999f ? seeThrough : glm::determinant(glm::mat3(model)) < 0.0f ? mirrored : solid;
        list[static_cast<std::size_t>(shape)].push_back({model, colour, emissive});
    }
    void Add(Primitive shape, const glm::mat4& model, glm::vec3 colour, float emissive = 0.0f) {
        Add(shape, model, glm::vec4(colour, 1.0f), emissive);
    }
    void Clear() {
        for (auto& l : solid) l.clear();
        for (auto& l : mirrored) l.clear();
        for (auto& l : seeThrough) l.clear();
    }
    std::size_t Count(Primitive shape) const {
        const auto i = static_cast<std::size_t>(shape);
        return solid[i].size() + mirrored[i].size() + seeThrough[i].size();
    }
    std::size_t Total() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < kPrimitiveCount; ++i) n += Count(static_cast<Primitive>(i));
        return n;
    }
};

}  // namespace crossing::platform
