#pragma once

#include <span>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

// Triangles that are kept, to be drawn any number of times.
class Mesh {
public:
    // Three indices make a triangle. Throws std::out_of_range for an index without a vertex.
    void Set(std::span<const Vertex> vertices, std::span<const int> triangles);
    void Clear() { *this = {}; }
    std::span<const Vertex> Vertices() const { return vertices_; }

    // Draws with the pass last set, as the camera that is rendering sees it.
    void DrawNow(const Matrix4& matrix) const;

private:
    std::vector<Vertex> vertices_;
    std::vector<int> triangles_;
};

}  // namespace platform
