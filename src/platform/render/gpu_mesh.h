#pragma once

#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/gl.h"
#include "platform/render/mesh_data.h"

namespace crossing::platform {

// A mesh on the GPU and a buffer of per-copy data, drawn in one instanced call.
// Attributes: 0 position, 1 normal, 2 colour; per copy 3-6 model matrix, 7 colour, 8 glow,
// 9-11 normal matrix (worked out here once a copy, not once a vertex).
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Draw(const std::vector<Instance>& instances);
    // Copies of the triangles from this index on, as many as the count's indices.
    void DrawPart(std::size_t firstIndex, std::size_t indexCount, const std::vector<Instance>& instances);
    // One copy where the mesh stands, in its own colours.
    void DrawOnce();
    static const std::vector<Instance>& Once();
    std::size_t TriangleCount() const { return static_cast<std::size_t>(indexCount_) / 3; }

private:
    struct Uploaded {
        glm::mat4 model{1.0f};
        glm::vec4 colour{1.0f};
        float emissive = 0.0f;
        glm::mat3 normal{1.0f};
    };

    std::vector<Uploaded> uploaded_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace crossing::platform
