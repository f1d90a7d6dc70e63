/*
 * Keeps a mesh in GPU buffers and draws many copies of it with one instanced call. The constructor
 * uploads vertices and indices once and records the whole attribute layout in a vertex array. Each
 * draw then refills just the per-copy buffer, adding a normal matrix to every instance. Draw and
 * DrawOnce both end in DrawPart, so the upload happens in one place. Construction, drawing and
 * destruction all need the GL context current.
 */
#include "platform/render/gpu_mesh.h"

#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_inverse.hpp>

namespace crossing::platform {

namespace {

// With a buffer bound, OpenGL takes the pointer argument as a byte offset into it.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// A copy squashed flat has no inverse; its own axes still point the normals outwards.
glm::mat3 NormalMatrix(const glm::mat4& model) {
    // The inverse transpose keeps normals square to stretched surfaces: scaling x by 2 scales a
    // normal's x by 0.5. The result is not normalised.
    const glm::mat3 m(model);
    return std::abs(glm::determinant(m)) > 1e-12f ? glm::inverseTranspose(m) : m;
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<GLsizei>(data.indices.size())) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);

    glGenBuffers(1, &vertexBuffer_);
    // Each glVertexAttribPointer call remembers the buffer bound at that moment, so this binding
    // must come before the three below.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, colour)));

    glGenBuffers(1, &indexBuffer_);
    // The vertex array remembers the index buffer too, so it must stay bound until the vertex
    // array is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &instanceBuffer_);
    // No storage yet: the layout refers to the buffer's name, so it still holds when DrawPart
    // allocates the data.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A matrix attribute takes one location per column: column 2 of the model is location 5, 32
    // bytes into the matrix.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Uploaded),
                              Offset(offsetof(Uploaded, model) + column * sizeof(glm::vec4)));
        // Divisor 1 moves the attribute on once per copy instead of once per vertex.
        glVertexAttribDivisor(3 + column, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Uploaded), Offset(offsetof(Uploaded, colour)));
    glVertexAttribDivisor(7, 1);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(Uploaded), Offset(offsetof(Uploaded, emissive)));
    glVertexAttribDivisor(8, 1);
    // These columns are three floats each, so column 2 is location 11, 24 bytes into the normal
    // matrix.
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(9 + column);
        glVertexAttribPointer(9 + column, 3, GL_FLOAT, GL_FALSE, sizeof(Uploaded),
                              Offset(offsetof(Uploaded, normal) + column * sizeof(glm::vec3)));
        glVertexAttribDivisor(9 + column, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GpuMesh::Draw(const std::vector<Instance>& instances) {
    DrawPart(0, static_cast<std::size_t>(indexCount_), instances);
}

// The range is not checked against the mesh: firstIndex plus indexCount must stay within its
// indices, and both should be multiples of three to keep triangles whole.
void GpuMesh::DrawPart(std::size_t firstIndex, std::size_t indexCount, const std::vector<Instance>& instances) {
    if (instances.empty() || indexCount == 0) return;
    glBindVertexArray(vertexArray_);
    // Clearing keeps the vector's capacity, so repeated draws of similar size need no new
    // allocation.
    uploaded_.clear();
    for (const Instance& copy : instances)
        uploaded_.push_back({copy.model, copy.colour, copy.emissive, NormalMatrix(copy.model)});
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Orphaning the old store lets the driver keep drawing from it.
    const auto bytes = static_cast<GLsizeiptr>(uploaded_.size() * sizeof(Uploaded));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, uploaded_.data());
    // The start is given in bytes: index 300 becomes offset 1200.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                            Offset(firstIndex * sizeof(std::uint32_t)), static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

// One shared instance with the defaults: identity matrix, white and no glow, so the mesh's place
// and colours are unchanged.
const std::vector<Instance>& GpuMesh::Once() {
    static const std::vector<Instance> once{Instance{}};
    return once;
}

void GpuMesh::DrawOnce() { Draw(Once()); }

}  // namespace crossing::platform
