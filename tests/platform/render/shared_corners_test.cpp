#if defined(CROSSING_HAVE_WINDOW)

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_data.h"

namespace crossing::platform {
namespace {

// The corners of each triangle in turn, as the shadow map sees them.
std::vector<glm::vec3> Corners(const MeshData& mesh) {
    std::vector<glm::vec3> corners;
    for (const std::uint32_t i : mesh.indices) corners.push_back(mesh.vertices[i].position);
    return corners;
}

TEST(SharedCorners, EveryTriangleKeepsItsCornersInTheirWindingWhileEachPlaceIsKeptOnce) {
    MeshData twoBoxes;
    twoBoxes.AddBox(glm::mat4(1.0f), glm::vec3(1.0f));
    // A second box touching the first along a face, in another colour: its four corners there
    // are the first's.
    twoBoxes.AddBox(glm::translate(glm::mat4(1.0f), {1.0f, 0.0f, 0.0f}), glm::vec3(0.5f));
    struct Case {
        const char* what;
        MeshData mesh;
        std::size_t places;
    };
    const Case cases[] = {
        {"a cube", PrimitiveMesh(Primitive::Cube), 8},
        {"two boxes sharing a face", twoBoxes, 12},
        {"nothing", MeshData{}, 0},
    };
    for (const Case& c : cases) {
        const MeshData shared = SharedCorners(c.mesh);
        EXPECT_EQ(Corners(shared), Corners(c.mesh)) << c.what;
        EXPECT_EQ(shared.vertices.size(), c.places) << c.what;
    }
}

}  // namespace
}  // namespace crossing::platform

#endif
