#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/draw_list.h"

namespace crossing::platform {

// One corner of a flat-shaded triangle.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 colour{1.0f};
};

// A low-poly mesh being put together on the CPU. Every face keeps its own corners, so
// lighting is flat. The shapes are unit sized about the origin; a transform places them.
class MeshData {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // A cube of side 1.
    void AddBox(const glm::mat4& transform, glm::vec3 colour);
    // A box of side 1 whose top face is narrowed to topScale (x, z) of the bottom one.
    void AddTaperedBox(const glm::mat4& transform, glm::vec3 colour, glm::vec2 topScale);
    // A cylinder of radius 0.5 and height 1 standing along y.
    void AddCylinder(const glm::mat4& transform, glm::vec3 colour, int segments = 12);
    // A cone of base radius 0.5 and height 1 along y, its base at y = -0.5.
    void AddCone(const glm::mat4& transform, glm::vec3 colour, int segments = 10);
    // A sphere of radius 0.5.
    void AddSphere(const glm::mat4& transform, glm::vec3 colour, int segments = 10, int rings = 6);
    // A flat quad of side 1 in the xz plane facing +y.
    void AddQuad(const glm::mat4& transform, glm::vec3 colour);
    // A flat convex polygon in the xz plane facing +y; corners (x, z) run counter-clockwise
    // on a plot with x to the right and z up.
    void AddPolygon(const glm::mat4& transform, glm::vec3 colour, const std::vector<glm::vec2>& corners);

    // Another mesh's triangles added after this one's.
    void Append(const MeshData& other);

    std::size_t TriangleCount() const { return indices.size() / 3; }

private:
    void AddTriangle(const glm::mat4& transform, glm::vec3 colour, glm::vec3 a, glm::vec3 b, glm::vec3 c);
    void AddFace(const glm::mat4& transform, glm::vec3 colour, const std::vector<glm::vec3>& corners);
};

// The mesh's triangles in the opposite order. Scenery is built from the ground up, what lies
// on a surface added after it: drawn the other way round, the depth test spares the pixels
// of the layers it covers.
MeshData TopLayersFirst(MeshData mesh);

// The same triangles with the corners that share a place merged into one, for a pass that reads
// only positions (the shadow map): each corner is then worked out once, not once a face.
MeshData SharedCorners(const MeshData& mesh);

// The unit mesh a primitive is drawn from.
MeshData PrimitiveMesh(Primitive shape);

// The same primitive with eight sides where it is round, for what stands small on screen.
MeshData CoarseMesh(Primitive shape);

// The coarse primitive with its corners shared, for the shadow map.
MeshData CasterMesh(Primitive shape);

}  // namespace crossing::platform
