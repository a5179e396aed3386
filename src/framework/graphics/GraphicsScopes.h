// Guards that put a drawing context's state back when they go out of scope, also when an exception passes.
#pragma once

#include "framework/graphics/Graphics.h"

// Calls one operation of the context at the end of the scope.
template <void (Graphics::*Restore)()>
class GraphicsScope {
public:
    GraphicsScope(const GraphicsScope&) = delete;
    GraphicsScope& operator=(const GraphicsScope&) = delete;

protected:
    explicit GraphicsScope(Graphics& g) : g_(g) {}
    ~GraphicsScope() { (g_.*Restore)(); }

private:
    Graphics& g_;
};

// Restores the origin, however it was changed in between.
class [[nodiscard]] OriginScope : GraphicsScope<&Graphics::PopOrigin> {
public:
    explicit OriginScope(Graphics& g) : OriginScope(g, 0, 0, true) {}
    // Sets the origin or, with `concat`, moves it.
    OriginScope(Graphics& g, int x, int y, bool concat = false) : GraphicsScope(g) { g.PushOrigin(x, y, concat); }
};

class [[nodiscard]] ClipScope : GraphicsScope<&Graphics::PopClip> {
public:
    explicit ClipScope(Graphics& g) : GraphicsScope(g) { g.PushClip(); }
    // Narrows the clip to the rectangle.
    ClipScope(Graphics& g, float x, float y, float width, float height) : GraphicsScope(g) {
        g.ClipRect(x, y, width, height, true);
    }
};

// Leaves no image clip behind.
class [[nodiscard]] ImageClipScope : GraphicsScope<&Graphics::ClearImageClip> {
public:
    ImageClipScope(Graphics& g, float x, float y, float width, float height) : GraphicsScope(g) {
        g.SetImageClip(x, y, width, height);
    }
};

class [[nodiscard]] FontScope : GraphicsScope<&Graphics::PopFont> {
public:
    explicit FontScope(Graphics& g) : GraphicsScope(g) { g.PushFont(); }
    FontScope(Graphics& g, const Font& font) : GraphicsScope(g) { g.PushFont(font); }
    FontScope(Graphics& g, int fontSize) : FontScope(g) {
        Font font = g.GetFont();
        font.SetSize(fontSize, true);
        g.SetFont(font);
    }
};

class [[nodiscard]] MatrixScope : GraphicsScope<&Graphics::PopMatrix> {
public:
    MatrixScope(Graphics& g, const Matrix& matrix) : GraphicsScope(g) { g.PushMatrix(matrix); }
};

// Makes (x, y) the point that the open matrix levels act about; x and y become that point's new coordinates.
class [[nodiscard]] LocalCoordinationScope {
public:
    LocalCoordinationScope(Graphics& g, float& x, float& y) : g_(g) { g.BeginLocalCoordination(x, y); }
    LocalCoordinationScope(const LocalCoordinationScope&) = delete;
    LocalCoordinationScope& operator=(const LocalCoordinationScope&) = delete;
    ~LocalCoordinationScope() { g_.EndLocalCoordination(); }

private:
    Graphics& g_;
};

// The bracket around the coordinate work of one primitive at (x, y).
class [[nodiscard]] RenderMatrixScope {
public:
    RenderMatrixScope(Graphics& g, float& x, float& y) : g_(g), open_(g.BeginRenderMatrix(x, y)) {}
    RenderMatrixScope(const RenderMatrixScope&) = delete;
    RenderMatrixScope& operator=(const RenderMatrixScope&) = delete;
    ~RenderMatrixScope() {
        if (open_) g_.EndRenderMatrix();
    }

private:
    Graphics& g_;
    bool open_;
};

class [[nodiscard]] RenderModeScope : GraphicsScope<&Graphics::PopRenderMode> {
public:
    explicit RenderModeScope(Graphics& g) : GraphicsScope(g) { g.PushRenderMode(); }
    RenderModeScope(Graphics& g, int op, int srcRatio) : RenderModeScope(g) { g.SetRenderMode(op, srcRatio); }
    RenderModeScope(Graphics& g, int op, int srcRatio, int dstRatio) : RenderModeScope(g) {
        g.SetRenderMode(op, srcRatio, dstRatio);
    }
};

class [[nodiscard]] BlendModeScope : GraphicsScope<&Graphics::PopBlendMode> {
public:
    BlendModeScope(Graphics& g, int mode, int color) : GraphicsScope(g) { g.PushBlendMode(mode, color); }
};

class [[nodiscard]] RenderQueueScope : GraphicsScope<&Graphics::PopRenderQueue> {
public:
    RenderQueueScope(Graphics& g, int queue) : GraphicsScope(g) { g.PushRenderQueue(queue); }
};

class [[nodiscard]] ColorScope {
public:
    explicit ColorScope(Graphics& g) : g_(g), color_(g.GetColor()) {}
    ColorScope(Graphics& g, int color) : ColorScope(g) { g.SetColor(color); }
    ColorScope(const ColorScope&) = delete;
    ColorScope& operator=(const ColorScope&) = delete;
    ~ColorScope() { g_.SetColor(color_); }

private:
    Graphics& g_;
    int color_;
};

// Holds for the calling thread.
class [[nodiscard]] AutoTextLayoutScope {
public:
    explicit AutoTextLayoutScope(bool enable) { Graphics::PushAutoTextLayout(enable); }
    AutoTextLayoutScope(const AutoTextLayoutScope&) = delete;
    AutoTextLayoutScope& operator=(const AutoTextLayoutScope&) = delete;
    ~AutoTextLayoutScope() { Graphics::PopAutoTextLayout(); }
};
