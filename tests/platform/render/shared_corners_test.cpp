#if defined(CROSSING_HAVE_WINDOW)

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_data.h"
#include "platform/render/occluders.h"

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

// A caster cuts its triangles but not its outline: it keeps within the unit cube every
// primitive fits and spans nearly all the drawn shape does every way.
TEST(CasterMesh, EachPrimitiveCastsFromFewerTrianglesAndNearlyItsOwnSpan) {
    for (std::size_t i = 0; i < kPrimitiveCount; ++i) {
        const auto shape = static_cast<Primitive>(i);
        SCOPED_TRACE(i);
        const MeshData drawn = PrimitiveMesh(shape), caster = CasterMesh(shape);
        ASSERT_FALSE(caster.indices.empty());
        EXPECT_LE(caster.indices.size(), drawn.indices.size());
        EXPECT_LE(caster.vertices.size(), SharedCorners(drawn).vertices.size());
        const Bounds full = BoundsOf(drawn), cast = BoundsOf(caster);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(cast.lo[axis], -0.5f - 1e-5f);
            EXPECT_LE(cast.hi[axis], 0.5f + 1e-5f);
            EXPECT_GE(cast.hi[axis] - cast.lo[axis], 0.9f * (full.hi[axis] - full.lo[axis]));
        }
    }
    EXPECT_LT(CasterMesh(Primitive::Sphere).indices.size(), PrimitiveMesh(Primitive::Sphere).indices.size() * 2 / 3);
}

}  // namespace
}  // namespace crossing::platform

#endif
