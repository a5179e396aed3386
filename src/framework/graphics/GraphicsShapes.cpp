// Rectangles, lines and arcs in the current colour.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "framework/cfg/Config.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MeshManager.h"
#include "framework/graphics/RenderPass.h"
#include "platform/Gpu.h"

// The geometry of one shape, in GL coordinates.
class Graphics::Shape {
public:
    // The one shape there is, emptied: its buffers are kept from call to call.
    static Shape& Scratch() {
        // A reference from here is good only until the next call, which empties the same buffers.
        // UpdateGLClip may fill the clip rectangle through this very shape, so methods call it
        // before they start collecting points.
        static Shape& shape = *new Shape;
        shape.points.clear();
        shape.indices.clear();
        shape.primitive = platform::gpu::Primitive::Triangles;
        return shape;
    }

    static Shape& OfQuad(const Quad& corners) {
        Shape& shape = Scratch();
        shape.AddPoints(corners);
        shape.AddQuad(0, 1, 2, 3);
        return shape;
    }

    int PointCount() const { return static_cast<int>(points.size()); }
    void AddPoints(const Quad& corners) { points.insert(points.end(), corners.begin(), corners.end()); }
    void AddIndices(std::initializer_list<int> more) { indices.insert(indices.end(), more); }
    // Splits along the diagonal from a to c, so the four corners must be given in order around the
    // outline.
    void AddQuad(int a, int b, int c, int d) { AddIndices({a, b, c, a, c, d}); }

    std::vector<platform::Vector3> points;
    std::vector<int> indices;
    platform::gpu::Primitive primitive = platform::gpu::Primitive::Triangles;
};

namespace {

constexpr float PIE_STEP = 8;  // degrees
constexpr int MIN_ARC_SEGMENTS = 16;
constexpr int MAX_ARC_SEGMENTS = 4096;

// A stretch of the ellipse in a box.
class Arc {
public:
    Arc(float x, float y, float width, float height, float startAngle, float arcAngle)
        : centerX_(x + width * 0.5f), centerY_(y + height * 0.5f), radiusX_(width * 0.5f), radiusY_(height * 0.5f) {
        // More than a full turn is cut to one turn.
        arcAngle = std::clamp(arcAngle, -360.0f, 360.0f);
        start_ = std::fmod(startAngle, 360.0f);
        if (start_ < 0) start_ += 360;
        // A negative sweep is stored as a positive one from its other end: start 30 with sweep -90
        // becomes -60 to 30. start_ may thus be negative, but never lies after end_.
        if (arcAngle < 0) start_ += arcAngle;
        end_ = start_ + std::abs(arcAngle);
    }

    platform::Vector3 Center() const { return {centerX_, centerY_, 0}; }

    platform::Vector3 Rim(float angle, float inset) const {
        const double radians = angle * std::numbers::pi / 180;
        // The sine is subtracted because y grows downwards, so angles run anticlockwise. The inset
        // shortens both radii alike.
        return {centerX_ + (radiusX_ - inset) * static_cast<float>(std::cos(radians)),
                centerY_ - (radiusY_ - inset) * static_cast<float>(std::sin(radians)), 0};
    }

    // Visits the start, the multiples of `step` from the second one after it, and the end. An empty arc has no
    // boundary.
    template <class Visit>
    void ForEachBoundary(float step, Visit visit) const {
        // Written as a negation so that NaN angles also count as empty.
        if (!(start_ < end_)) return;
        visit(start_);
        // From 10 with step 8 this gives 24, so the visits are 10, 24, 32 and so on. The first
        // stretch can therefore be almost two steps wide, or exactly two when the start is itself
        // a multiple.
        float angle = step * std::trunc((start_ + step) / step) + step;
        if (angle < start_) angle += step;
        // The boundaries are the float sums themselves.
        for (; angle < end_; angle += step) visit(angle);  // NOLINT(clang-analyzer-security.FloatLoopCounter)
        // The end is visited by its own value, so the arc closes there whether or not it is a
        // multiple of the step.
        visit(end_);
    }

private:
    float centerX_;
    float centerY_;
    float radiusX_;
    float radiusY_;
    float start_ = 0;
    float end_ = 0;
};

void CountShape() {
    if (Config::COUNT_ENABLE) ++Config::drawShapeCount_;
}

}  // namespace

void Graphics::FillRect(float x, float y, float width, float height) {
    const RenderMatrixScope bracket(*this, x, y);
    UpdateGLClip();
    DrawShape(u"* FillRect", Shape::OfQuad(GetTransRectGL(x, y, width, height, true)));
    // Counted once per shape, however many passes draw it.
    CountShape();
}

void Graphics::FillClipRect(float x, float y, float width, float height) {
    // Called while UpdateGLClip is at work, so it does not ask for a clip update. It opens no
    // matrix bracket either, since the region was already transformed when the clip was set.
    DrawShape(u"* FillClipRect", Shape::OfQuad(GetTransRectGL(x, y, width, height, false)));
}

void Graphics::DrawRect(float x, float y, float width, float height) {
    const RenderMatrixScope bracket(*this, x, y);
    UpdateGLClip();
    Shape& frame = Shape::Scratch();
    // The outline is one unit thick and includes the far edge: for x 0 and width 10 the outer box
    // spans 0 to 11 and the inner one 1 to 10.
    frame.AddPoints(GetTransRectGL(x, y, width + 1, height + 1, true));
    frame.AddPoints(GetTransRectGL(x + 1, y + 1, width - 1, height - 1, true));
    for (int corner = 0; corner < 4; ++corner) {
        const int next = (corner + 1) % 4;
        // Points 0 to 3 are the outer corners and 4 to 7 the inner ones, so each turn of the loop
        // makes one side; the last joins corner 3 back to 0.
        frame.AddQuad(corner, next, 4 + next, 4 + corner);
    }
    DrawShape(u"* DrawRect", frame);
    CountShape();
}

void Graphics::DrawLine(float x1, float y1, float x2, float y2, float lineWidth) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    if (lineWidth == 1 && (dx == 0 || dy == 0)) {
        // The +1 includes the end point, so a line from 2 to 7 is 6 units long.
        FillRect(x1, y1, dx + 1, dy + 1);
        return;
    }

    // x1 and y1 may change here while x2 and y2 do not, so from now on the far end is reached as
    // x1 + dx and y1 + dy.
    const RenderMatrixScope bracket(*this, x1, y1);
    UpdateGLClip();
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line of no length gets a zero normal in place of a division by zero; its corners coincide
    // and cover no area.
    const float normalX = length > 0 ? dy / length : 0;
    const float normalY = length > 0 ? -dx / length : 0;
    const auto beside = [&](float x, float y, float distance) {
        return platform::Vector3{x + normalX * distance, y + normalY * distance, 0};
    };
    // Splits the width in whole units on one side: width 3 gives -1 and 2, width 1 gives 0 and 1.
    // The two always span the full width.
    const float right = -std::trunc(lineWidth / 2);
    const float left = lineWidth + right;
    Shape& line = Shape::OfQuad(
        {beside(x1, y1, right), beside(x1 + dx, y1 + dy, right), beside(x1 + dx, y1 + dy, left), beside(x1, y1, left)});
    GetTransPointGL(line.points);
    DrawShape(u"* DrawLine", line);
    CountShape();
}

void Graphics::DrawArc(float x, float y, float width, float height, float startAngle, float arcAngle, float lineWidth) {
    const RenderMatrixScope bracket(*this, x, y);
    UpdateGLClip();
    const Arc arc(x, y, width, height, startAngle, arcAngle);
    // Larger arcs get finer steps. A 100 by 100 box gives (400 / 50 + 1) * 8 + 8 = 80 segments, or
    // 4.5 degrees each.
    const int segments = std::clamp(ToInt(((width + height) * 2 / 50 + 1) * 8 + 8), MIN_ARC_SEGMENTS, MAX_ARC_SEGMENTS);
    // A batch holds only triangles, so there a hairline shows nothing.
    const bool hairline = lineWidth == 0 && IsRenderGUIMode();

    Shape& band = Shape::Scratch();
    if (hairline) band.primitive = platform::gpu::Primitive::Lines;
    arc.ForEachBoundary(360.0f / segments, [&](float angle) {
        // Index of the previous pair of points, taken before the new pair is added. At the first
        // boundary it is -2, and there is nothing to join yet.
        const int c = band.PointCount() - 2;
        band.points.push_back(arc.Rim(angle, lineWidth));
        band.points.push_back(arc.Rim(angle, 0));
        if (c < 0) return;
        // Two line segments, one along each rim; with a line width of 0 they coincide.
        if (hairline) band.AddIndices({c, c + 2, c + 3, c + 1});
        else band.AddQuad(c, c + 1, c + 3, c + 2);
    });
    GetTransPointGL(band.points);
    DrawShape(u"* DrawArc", band);
    CountShape();
}

void Graphics::FillArc(float x, float y, float width, float height, float startAngle, float arcAngle) {
    const RenderMatrixScope bracket(*this, x, y);
    UpdateGLClip();
    const Arc arc(x, y, width, height, startAngle, arcAngle);
    Shape& pie = Shape::Scratch();
    pie.points.push_back(arc.Center());
    arc.ForEachBoundary(PIE_STEP, [&](float angle) {
        const int rim = pie.PointCount();
        pie.points.push_back(arc.Rim(angle, 0));
        // A fan around point 0, the centre. The first rim point has no predecessor and forms no
        // triangle, so an empty arc draws nothing.
        if (rim > 1) pie.AddIndices({0, rim - 1, rim});
    });
    GetTransPointGL(pie.points);
    DrawShape(u"* FillArc", pie);
    CountShape();
}

void Graphics::DrawShape(const char16_t* name, const Shape& shape) {
    for (RenderPass& pass : GetRenderPass(guiStyle_.color)) {
        const platform::Color color = pass.BeginShape().front();
        // Lives to the end of the loop body, so the pass stays active through the material lookup
        // and the draw.
        const RenderPass::Scope running(pass);
        const Ref<Material> material = PassMaterial(pass, nullptr, color.a);
        if (IsRenderGUIMode()) {
            static auto& vertices = *new std::vector<platform::Vertex>;
            vertices.clear();
            // Drawn without an index buffer, so each index is expanded into a vertex of its own.
            for (const int index : shape.indices) vertices.push_back({shape.points[index], 0, 0, color});
            material->SetPass();
            platform::gpu::Draw(shape.primitive, vertices);
            CountDrawCall(name);
        } else {
            MeshBuilder& builder = *GetMeshManager().GetMeshBuilder(material);
            builder.ReadyAddition();
            for (const platform::Vector3& point : shape.points) builder.AddVertex(point, color);
            // These indices count from the shape's own first point, so the points must be added
            // after ReadyAddition and in the same order as in the shape.
            builder.AddIndicies(shape.indices);
        }
    }
}
