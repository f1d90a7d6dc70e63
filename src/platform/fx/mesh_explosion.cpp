/*
 * Replaces a model with a shower of loose pieces. Explode reads the model's pose, puts a new
 * object there with a Fragments component, fills that component with randomly placed, thrown and
 * tinted pieces, and last of all hides the model. From then on the pieces need nothing from the
 * model.
 */
#include "platform/fx/mesh_explosion.h"

#include <cstdint>
#include <random>

#include "platform/fx/fragments.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

namespace {

// The pieces get their own generator so a burst never shifts the scene's random
// numbers, which the spawners draw from; seeded from the scene, it stays repeatable.
std::minstd_rand PieceGenerator(const Object& model) {
    const auto frame = static_cast<std::uint32_t>(model.GetScene().time.frameCount);
    return std::minstd_rand(1u + model.Ref().Index() * 2654435761u + frame * 40503u);
}

}  // namespace

Object* MeshExplosion::Explode() {
    if (exploded_) return nullptr;
    exploded_ = true;
    Object& model = GetObject();
    const glm::mat4 world = model.transform.WorldMatrix();
    const glm::vec3 centre = model.transform.Position();

    Object& burst = model.GetScene().CreateObject(kFragmentsName);
    burst.transform.localPosition = centre;
    burst.transform.localRotation = model.transform.Rotation();
    auto& fragments = burst.AddComponent<Fragments>();
    fragments.lifetime = lifetime;
    fragments.groundHeight = groundHeight;

    std::minstd_rand generator = PieceGenerator(model);
    std::uniform_real_distribution<float> across(-1.0f, 1.0f);
    std::uniform_real_distribution<float> share(0.5f, 1.0f);
    // Takes 0.4 of the mean half extent: the default 1, 0.75 and 2 average 1.25, giving 0.5, and
    // each half side of a piece then lands between 0.25 and 0.5.
    const float pieceSize = (extents.x + extents.y + extents.z) / 3.0f * 0.4f;
    for (int n = 0; n < pieces; ++n) {
        Fragment piece;
        const glm::vec3 local{across(generator) * extents.x, across(generator) * extents.y,
                              across(generator) * extents.z};
        piece.position = glm::vec3(world * glm::vec4(local, 1.0f));
        glm::vec3 outward = piece.position - centre;
        // A piece at the very centre has no direction to normalise, so it goes straight up.
        outward = glm::length(outward) > 1e-4f ? glm::normalize(outward) : glm::vec3(0.0f, 1.0f, 0.0f);
        // At speed 8 this is 4 to 8 outward plus 2 to 4 upward.
        piece.velocity =
            outward * burstSpeed * share(generator) + glm::vec3(0.0f, burstSpeed * 0.5f * share(generator), 0.0f);
        piece.rotation = burst.transform.localRotation;
        piece.spin = glm::vec3(across(generator), across(generator), across(generator)) * 360.0f;
        piece.size =
            glm::vec3(pieceSize * share(generator), pieceSize * share(generator), pieceSize * share(generator));
        // Runs from 0.8 to 1, so a piece is at most slightly darker than the colour.
        const float shade = share(generator) * 0.4f + 0.6f;
        piece.colour = glm::vec4(glm::vec3(colour) * shade, colour.a);
        fragments.pieces.push_back(piece);
    }
    model.SetActive(false);
    return &burst;
}

}  // namespace crossing::platform
