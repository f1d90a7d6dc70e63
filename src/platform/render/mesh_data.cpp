/*
 * Builds triangle meshes, as vertex and index lists, out of flat faces. The shape methods work out
 * corners in local space and their winding; AddFace then transforms the corners, gives them one
 * common normal and cuts the face into triangles. Faces added this way share no vertices, so each
 * keeps its own normal and edges stay sharp. On top of this, the free functions make the unit
 * primitives at two levels of roundness and rework finished meshes, by merging corners or by
 * reversing the order of the triangles.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <glm/gtc/constants.hpp>

namespace crossing::platform {

namespace {

glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

}  // namespace

void MeshData::Append(const MeshData& other) {
    // Taken before the insert: with 24 vertices already here, the other mesh's index 3 becomes 27.
    // The other mesh must not be this one, as its vectors would grow while being read.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const std::uint32_t index : other.indices) indices.push_back(first + index);
}

// Corners are given counter-clockwise seen from outside; the normal comes from the local
// corners, so a mirroring transform still lights the outside.
void MeshData::AddFace(const glm::mat4& transform, glm::vec3 colour, const std::vector<glm::vec3>& corners) {
    // At least three corners are needed. The first three set the normal of the whole face, so they
    // must not lie on one line, and the rest must lie in their plane.
    const glm::vec3 local = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    // A face without area has no direction to normalise, so it adds nothing.
    if (glm::length(local) < 1e-12f) return;
    // The inverse transpose keeps the normal at right angles to the surface when the axes are
    // scaled unequally. The transform must be invertible, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const glm::vec3 normal = glm::normalize(normalMatrix * glm::normalize(local));
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec3& c : corners) vertices.push_back({Apply(transform, c), normal, colour});
    // A fan from the first corner: four corners give 0, 1, 2 and 0, 2, 3. This fills convex faces
    // only.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
        indices.push_back(first);
        indices.push_back(first + i);
        indices.push_back(first + i + 1);
    }
}

void MeshData::AddTriangle(const glm::mat4& transform, glm::vec3 colour, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    AddFace(transform, colour, {a, b, c});
}

void MeshData::AddBox(const glm::mat4& transform, glm::vec3 colour) {
    AddTaperedBox(transform, colour, glm::vec2(1.0f));
}

void MeshData::AddTaperedBox(const glm::mat4& transform, glm::vec3 colour, glm::vec2 topScale) {
    const float h = 0.5f;
    // topScale.y acts on z, not on height: a scale of {0.86, 0.7} puts the top's corners at x 0.43
    // and z 0.35.
    const float tx = h * topScale.x, tz = h * topScale.y;
    const glm::vec3 b0{-h, -h, -h}, b1{h, -h, -h}, b2{h, -h, h}, b3{-h, -h, h};
    const glm::vec3 t0{-tx, h, -tz}, t1{tx, h, -tz}, t2{tx, h, tz}, t3{-tx, h, tz};
    AddFace(transform, colour, {t0, t3, t2, t1});  // top
    AddFace(transform, colour, {b0, b1, b2, b3});  // bottom
    AddFace(transform, colour, {b3, b2, t2, t3});  // +z
    AddFace(transform, colour, {b1, b0, t0, t1});  // -z
    AddFace(transform, colour, {b2, b1, t1, t2});  // +x
    AddFace(transform, colour, {b0, b3, t3, t0});  // -x
}

void MeshData::AddCylinder(const glm::mat4& transform, glm::vec3 colour, int segments) {
    std::vector<glm::vec3> top, bottom;
    for (int i = 0; i < segments; ++i) {
        // The angle starts at +z and turns towards +x, which is counter-clockwise seen from above.
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float b = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 pa{0.5f * std::sin(a), 0.0f, 0.5f * std::cos(a)};
        const glm::vec3 pb{0.5f * std::sin(b), 0.0f, 0.5f * std::cos(b)};
        const glm::vec3 up{0.0f, 0.5f, 0.0f};
        AddFace(transform, colour, {pa - up, pb - up, pb + up, pa + up});
        top.push_back(pa + up);
        // Put in at the front, so the ring runs backwards and the bottom cap faces down while the
        // top one faces up.
        bottom.insert(bottom.begin(), pa - up);
    }
    AddFace(transform, colour, top);
    AddFace(transform, colour, bottom);
}

void MeshData::AddCone(const glm::mat4& transform, glm::vec3 colour, int segments) {
    const glm::vec3 apex{0.0f, 0.5f, 0.0f};
    std::vector<glm::vec3> base;
    for (int i = 0; i < segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float b = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 pa{0.5f * std::sin(a), -0.5f, 0.5f * std::cos(a)};
        const glm::vec3 pb{0.5f * std::sin(b), -0.5f, 0.5f * std::cos(b)};
        AddTriangle(transform, colour, pa, pb, apex);
        // Reversed for the same reason as the cylinder's bottom ring.
        base.insert(base.begin(), pa);
    }
    AddFace(transform, colour, base);
}

void MeshData::AddSphere(const glm::mat4& transform, glm::vec3 colour, int segments, int rings) {
    // Ring 0 is the top pole and ring `rings` the bottom one; a polar angle between them gives a
    // circle of latitude.
    auto point = [&](int ring, int segment) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        const float around = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
        return glm::vec3(0.5f * std::sin(polar) * std::sin(around), 0.5f * std::cos(polar),
                         0.5f * std::sin(polar) * std::cos(around));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            // At a pole two of the four corners meet, which leaves one triangle: a and d meet at
            // the top, b and c at the bottom. Ten segments and seven rings give 10 + 5 * 20 + 10 =
            // 120 triangles.
            if (r == 0)
                AddTriangle(transform, colour, a, b, c);
            else if (r == rings - 1)
                AddTriangle(transform, colour, a, b, d);
            else
                AddFace(transform, colour, {a, b, c, d});
        }
}

void MeshData::AddQuad(const glm::mat4& transform, glm::vec3 colour) {
    // Wound so that the normal is +y before the transform; the winding makes it one-sided.
    AddFace(transform, colour, {{-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}});
}

void MeshData::AddPolygon(const glm::mat4& transform, glm::vec3 colour, const std::vector<glm::vec2>& corners) {
    std::vector<glm::vec3> face;
    // Laying y along z flips the turning sense seen from above. Corners counter-clockwise in x and
    // y, such as (0,0), (1,0), (0,1), are therefore walked backwards to face up.
    for (auto it = corners.rbegin(); it != corners.rend(); ++it) face.push_back({it->x, 0.0f, it->y});
    AddFace(transform, colour, face);
}

namespace {

// How many sides the round primitives are made of.
struct Roundness {
    int cylinder;
    int cone;
    int sphereSegments;
    int sphereRings;
};

MeshData PrimitiveWith(Primitive shape, const Roundness& round) {
    MeshData mesh;
    const glm::mat4 unit(1.0f);
    switch (shape) {
        // The shapes are white so that an instance's colour, which multiplies theirs, comes
        // through unchanged.
        case Primitive::Cube: mesh.AddBox(unit, glm::vec3(1.0f)); break;
        case Primitive::Cabin: mesh.AddTaperedBox(unit, glm::vec3(1.0f), {0.86f, 0.7f}); break;
        case Primitive::Cylinder: mesh.AddCylinder(unit, glm::vec3(1.0f), round.cylinder); break;
        case Primitive::Cone: mesh.AddCone(unit, glm::vec3(1.0f), round.cone); break;
        case Primitive::Sphere: mesh.AddSphere(unit, glm::vec3(1.0f), round.sphereSegments, round.sphereRings); break;
        // Not a shape: it yields an empty mesh.
        case Primitive::Count: break;
    }
    return mesh;
}

}  // namespace

// A cylinder of 12 sides takes 24 triangles round the side and 10 for each cap, 44 in all.
MeshData PrimitiveMesh(Primitive shape) { return PrimitiveWith(shape, {12, 10, 10, 7}); }

// The same cylinder with 8 sides takes 16 + 6 + 6 = 28 triangles. Cube and Cabin ignore the
// roundness, so they match the fine meshes.
MeshData CoarseMesh(Primitive shape) { return PrimitiveWith(shape, {8, 8, 8, 5}); }

// What moves is a few texels across in the sun's view, where eight sides cast the outline
// of twelve.
MeshData CasterMesh(Primitive shape) { return SharedCorners(CoarseMesh(shape)); }

MeshData TopLayersFirst(MeshData mesh) {
    std::vector<std::uint32_t>& i = mesh.indices;
    // Reversing the whole list turns the triangles' order round but their corners too: 0 1 2 3 4 5
    // becomes 5 4 3 2 1 0, and the swaps below make it 3 4 5 0 1 2.
    std::reverse(i.begin(), i.end());
    // Each triangle's corners back in their winding.
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) std::swap(i[k], i[k + 2]);
    return mesh;
}

// Merges by exact position alone, and the first vertex met lends its normal and colour to the
// rest, so the result suits passes that need positions only. A cube goes from 24 vertices to 8 and
// keeps its 36 indices.
MeshData SharedCorners(const MeshData& mesh) {
    MeshData shared;
    std::map<std::array<float, 3>, std::uint32_t> seen;
    shared.indices.reserve(mesh.indices.size());
    for (const std::uint32_t index : mesh.indices) {
        const glm::vec3 p = mesh.vertices[index].position;
        // The size is the index the new vertex is about to get, so the vertex must be pushed
        // before the next lookup.
        const auto [at, added] = seen.try_emplace({p.x, p.y, p.z}, static_cast<std::uint32_t>(shared.vertices.size()));
        if (added) shared.vertices.push_back(mesh.vertices[index]);
        shared.indices.push_back(at->second);
    }
    return shared;
}

}  // namespace crossing::platform
