/*
 * Keeps an indexed triangle list and, on each draw, expands it into one transformed and projected
 * vertex per index.
 */
#include "platform/Mesh.h"

#include <stdexcept>

#include "platform/Renderer.h"

namespace platform {

void Mesh::Set(std::span<const Vertex> vertices, std::span<const int> triangles) {
    // Checked before anything is assigned, so a throw leaves the old mesh whole and DrawNow can
    // index without a check.
    for (const int index : triangles) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size())
            throw std::out_of_range("an index has no vertex");
    }
    vertices_.assign(vertices.begin(), vertices.end());
    // Drops an incomplete last triangle: of 7 indices, 6 are kept.
    triangles_.assign(triangles.begin(), triangles.end() - static_cast<ptrdiff_t>(triangles.size() % 3));
}

void Mesh::DrawNow(const Matrix4& matrix) const {
    Renderer& renderer = Renderer::Get();
    const Renderer::Projection project = renderer.MeshProjection();
    Vertex* out = renderer.Add(renderer.pass, triangles_.size());
    for (const int index : triangles_) {
        Vertex vertex = vertices_[static_cast<size_t>(index)];
        vertex.position = matrix.MultiplyPoint(vertex.position);
        *out++ = project(vertex);
    }
}

}  // namespace platform
