#pragma once

#include <span>
#include <vector>

#include "framework/compat/Types.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Rectangle.h"
#include "framework/text/Font.h"
#include "platform/Geometry.h"
#include "platform/Gui.h"

class Image;
class Material;
class MeshBuilder;
class MeshManager;
class Offscreen;
class TextFormat;
namespace platform {
class Camera;
}

// The drawing context that everything draws through. Positions are logical pixels with y downwards; they reach the
// target through the open matrix levels, the origin, the scale and the render rect. Colours are 0xAARRGGBB.
//
// The screen's context draws each primitive at once, unless a batch is open. The context of an image or an offscreen
// always collects meshes. GraphicsScopes.h has guards for every Push and Pop. UI thread only.
class Graphics : public RefTarget {
public:
    class RenderPass;
    using Float2 = FixedArray<float, 2>;
    using Float4 = FixedArray<float, 4>;            // x, y, width, height
    using Quad = FixedArray<platform::Vector3, 4>;  // top left, top right, bottom right, bottom left

    static constexpr int AQUA = static_cast<int>(0xFF00FFFF);
    static constexpr int BLACK = static_cast<int>(0xFF000000);
    static constexpr int BLUE = static_cast<int>(0xFF0000FF);
    static constexpr int FUCHSIA = static_cast<int>(0xFFFF00FF);
    static constexpr int GRAY = static_cast<int>(0xFF808080);
    static constexpr int GREEN = static_cast<int>(0xFF008000);
    static constexpr int LIME = static_cast<int>(0xFF00FF00);
    static constexpr int MAROON = static_cast<int>(0xFF800000);
    static constexpr int NAVY = static_cast<int>(0xFF000080);
    static constexpr int OLIVE = static_cast<int>(0xFF808000);
    static constexpr int PURPLE = static_cast<int>(0xFF800080);
    static constexpr int RED = static_cast<int>(0xFFFF0000);
    static constexpr int SILVER = static_cast<int>(0xFFC0C0C0);
    static constexpr int TEAL = static_cast<int>(0xFF008080);
    static constexpr int WHITE = static_cast<int>(0xFFFFFFFF);
    static constexpr int YELLOW = static_cast<int>(0xFFFFFF00);

    static constexpr int FLIP_NONE = 0;
    static constexpr int FLIP_HORIZONTAL = 1;
    static constexpr int FLIP_VERTICAL = 2;
    static constexpr int FLIP_ROTATE = 3;
    static constexpr int FLIP_ROTATE_LEFT = 4;
    static constexpr int FLIP_ROTATE_RIGHT = 5;

    static constexpr int ANCHOR_LEFT = 1;
    static constexpr int ANCHOR_CENTER = 2;
    static constexpr int ANCHOR_RIGHT = 4;
    static constexpr int ANCHOR_TOP = 16;
    static constexpr int ANCHOR_MIDDLE = 32;
    static constexpr int ANCHOR_BOTTOM = 64;
    static constexpr int ANCHOR_DEFAULT = ANCHOR_LEFT | ANCHOR_TOP;

    static constexpr int OP_REPL = 0;
    static constexpr int OP_ADD = 1;
    static constexpr int OP_SUB = 2;

    static constexpr int BLEND_NONE = 0;
    static constexpr int BLEND_COLOR = 1;      // mixes what is drawn towards the blend colour
    static constexpr int BLEND_LIGHT = 2;      // multiplies what is drawn by the blend colour
    static constexpr int BLEND_GRAYSCALE = 3;  // draws images in grey

    // Target and paint (Graphics.cpp)
    Graphics();
    Graphics(const Ref<Image>& img, const Ref<platform::Camera>& camera);
    Graphics(Offscreen& offscreen, bool dynamic);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    // Binds the target anew and takes its size. With neither image nor camera, that is the screen.
    void Init(const Ref<Image>& img = nullptr, const Ref<platform::Camera>& camera = nullptr);
    void Dispose(bool keep);
    void ResetRender();
    // The context of the paint that began last; null before the first.
    static Graphics* GetCurrent() { return current_; }
    bool IsGUI() const { return isGUI_; }
    // Whether primitives are drawn at once.
    bool IsRenderGUIMode() const { return isGUI_ && !glRender_; }
    bool IsStencil() const;
    int GetDepthBits() const;
    void SetCurrentMeshManager(int id);
    MeshManager& GetMeshManager() const { return *meshManList_[meshId_]; }

    // Colours, anchors and flags (Graphics.cpp)
    void SetColor(int c);
    void SetColor(int r, int g, int b, int a = 255) { SetColor(GetColorOfRGB(r, g, b, a)); }
    int GetColor() const { return color_; }
    static constexpr int GetColorOfRGB(int r, int g, int b, int a = 255) {
        const auto byte = [](int value) { return static_cast<uint32_t>(value < 0 ? 0 : value > 255 ? 255 : value); };
        return static_cast<int>(byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b));
    }
    static constexpr int GetColorOfName(int name) { return name; }
    static platform::Color ArgbToColor(int argb);
    static platform::Color RgbToColor(int rgb) { return ArgbToColor(rgb | BLACK); }
    static int ColorToArgb(const platform::Color& color);
    // The top left corner of a box that is anchored at (x, y).
    static Int2 GetAnchorPosition(int x, int y, int width, int height, int anchor);
    void SetFlipMode(int flipmode) { flipmode_ = flipmode; }
    void LinearFilter(bool enable) { linearFilter_ = enable; }
    bool IsLinearFilter() const { return linearFilter_; }
    void SetPictoColorEnabled(bool) {}

    // Drawing area, scale, origin and matrix levels (GraphicsTransform.cpp)
    void SetRenderRect(int x, int y, int w, int h);
    void ClearRenderRect();
    // The clip, which is the render rect until something narrows it.
    Float4 GetRenderRect() const { return clipRect_; }
    void Scale(float scaleRatio);  // percent
    float GetScale() const { return scale_; }
    void SetOrigin(int x, int y);
    int GetOriginX() const { return originX_; }
    int GetOriginY() const { return originY_; }
    void PushOrigin(int x, int y, bool concat);
    void PopOrigin();

    // An open level acts about the position of each primitive, or about the local origin when there is one.
    void PushMatrix(const Matrix& matrix);
    void PopMatrix();
    // The top level's matrix or, with no level open, the world matrix.
    void SetMatrix(const Matrix& m = {});
    Matrix GetMatrix() const;
    void UpdateWorldMatrix();
    void UpdateScreenMatrix();
    // These two set x and y to 0 when they move the position into the transform.
    void BeginLocalCoordination(float& x, float& y);
    void EndLocalCoordination();
    bool BeginRenderMatrix(float& x, float& y);
    void EndRenderMatrix();
    bool CheckLocalMatrix() const { return !localMatrixStack_.empty() || localCoordinateCount_ > 0; }

    // To target pixels; with GUI, relative to the clip region; with GL, y upwards.
    Float2 GetTransPoint(float x, float y) const;
    Float2 GetTransPointGUI(float x, float y) const;
    Float2 GetTransPointGL(float x, float y) const;
    void GetTransPointGL(std::span<platform::Vector3> vertices) const;
    RectangleF GetTransRect(const RectangleF& rect) const;
    RectangleF GetTransRect(float x, float y, float width, float height) const;
    RectangleF GetTransRectGUI(const RectangleF& rect) const;
    RectangleF GetTransRectGUI(float x, float y, float width, float height) const;
    Quad GetTransRectGL(const RectangleF& rect) const;
    Quad GetTransRectGL(float x, float y, float width, float height, bool transform) const;

    // Clipping (GraphicsClip.cpp)
    // Narrows the clip; with `push`, PopClip brings the old one back.
    void ClipRect(float x, float y, float width, float height, bool push);
    void SetClip(float x, float y, float w, float h);
    void ClearClip();
    // x, y, width and height in target pixels.
    FixedArray<int, 4> GetClip() const;
    void PushClip();
    void PopClip();
    bool CheckClip() const;
    void _setClip(float x, float y, float w, float h);
    bool IsClipEnable() const { return clipEnable_; }
    bool SetClipEnable(bool enable);
    void PushClipEnable();
    bool PushClipEnable(bool enable);
    void PopClipEnable();
    // Cuts images only, in the caller's coordinates. A NaN leaves its axis uncut.
    void SetImageClip(float x, float y, float width, float height) { imageClip_ = {x, y, width, height}; }
    // None when it cuts neither axis; a clip of the vertical axis alone has NaN in its first value.
    std::optional<Float4> GetImageClip() const;
    void ClearImageClip();
    void UpdateGLClip();
    static void InitGUIGroup();
    static void EndGUIGroup();
    void UpdateGUIGroup();

    // Render modes, passes and batches (GraphicsRender.cpp). Ratios run from 0 to 255.
    void SetRenderMode(int op, int srcRatio, int dstRatio);
    void SetRenderMode(int op, int srcRatio) { SetRenderMode(op, srcRatio, op == OP_ADD ? 255 - srcRatio : 255); }
    void SetRenderMode() { SetRenderMode(OP_REPL, 255, 0); }
    int GetRenderModeOperator() const { return renderOperator_; }
    int GetRenderModeSrcRatio() const { return renderSrcRatio_; }
    void PushRenderMode();
    void PushRenderMode(int op, int srcRatio, int dstRatio);
    void PopRenderMode();
    void SetBlendMode(int mode, int color);
    void PushBlendMode();
    void PushBlendMode(int mode, int color);
    void PushBlendMode(int mode, int r, int g, int b, int a) { PushBlendMode(mode, GetColorOfRGB(r, g, b, a)); }
    void PopBlendMode();
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    int GetRenderQueue() const { return renderQueue_; }
    void PushRenderQueue();
    void PushRenderQueue(int queue);
    void PopRenderQueue();

    // The passes that draw a primitive under the render mode; valid until the next call on any context.
    std::span<RenderPass> GetRenderPass(const Ref<Image>& image);
    std::span<RenderPass> GetRenderPass(const platform::Color& color);
    std::span<RenderPass> GetRenderPass(const Ref<Image>& image, std::span<const platform::Color> colors);

    void BeginGLRender(bool clipEnable);
    void EndGLRender(bool force);
    void FlushGLRender(bool meshOnly);
    // A colour of -1 means opaque black.
    void GLClear(bool clearDepth, bool clearColor, bool clearStencil, int color);

    // Shapes (GraphicsShapes.cpp). Angles are degrees, counter-clockwise from three o'clock.
    void FillRect(float x, float y, float width, float height);
    // The outline covers width + 1 by height + 1 pixels.
    void DrawRect(float x, float y, float width, float height);
    void DrawRect2(float x, float y, float width, float height) { DrawRect(x, y, width - 1, height - 1); }
    void DrawLine(float x1, float y1, float x2, float y2, float lineWidth = 1);
    void DrawArc(float x, float y, float width, float height, float startAngle, float arcAngle, float lineWidth);
    void FillArc(float x, float y, float width, float height, float startAngle, float arcAngle);
    // In target pixels.
    void FillClipRect(float x, float y, float width, float height);
    // Has no effect: a context cannot read its own target.
    void CopyArea(int /*x*/, int /*y*/, int /*width*/, int /*height*/, int /*dx*/, int /*dy*/) {}

    // Images (GraphicsImage.cpp). A null image draws nothing.
    void DrawImage(const Ref<Image>& image, float x, float y);
    void DrawImage(const Ref<Image>& image, float dx, float dy, int sx, int sy, int width, int height);
    void DrawScaledImage(const Ref<Image>& image, float dx, float dy, float width, float height, int sx, int sy,
                         int swidth, int sheight);
    void _drawImage(const Ref<Image>& image, float dx, float dy, float width, float height, int sx, int sy,
                    float swidth, float sheight);
    void _drawBitmap(const Ref<Image>& image, float dx, float dy, float width, float height, float sx, float sy,
                     float swidth, float sheight);
    static void ImageCheckUse(const Ref<Image>& image);

    // Text (GraphicsText.cpp). Every text is translated on its way; the format `lf` may be null.
    void DrawString(const String& str, float x, float y, int anchor = ANCHOR_DEFAULT);
    void DrawString(int64_t v, float x, float y, int anchor = ANCHOR_DEFAULT);
    void DrawString(const Ref<TextFormat>& lf, const String& str, float x, float y, int anchor = ANCHOR_DEFAULT);
    // With tags.
    void DrawString2(const String& str, float x, float y, int anchor = ANCHOR_DEFAULT);
    void DrawString2(const Ref<TextFormat>& lf, const String& str, float x, float y, int anchor = ANCHOR_DEFAULT);
    // With tags, in a box one line high.
    void DrawText(const String& str, float x, float y, float width, int anchor);
    void DrawText(const Ref<TextFormat>& lf, const String& str, float x, float y, float width, int anchor);
    // With an outline in `color`.
    void DrawStringBold(const String& str, float x, float y, int color, int anchor = ANCHOR_DEFAULT);
    void DrawStringBold(const Ref<TextFormat>& lf, const String& str, float x, float y, int color,
                        int anchor = ANCHOR_DEFAULT);
    void DrawStringBold2(const Ref<TextFormat>& lf, const String& str, float x, float y, int color, int anchor);
    int StringWidth(const String& text);
    static int GetLineSpace() { return lineSpacing_; }

    // A copy: a change takes effect only through SetFont.
    Font GetFont() const;
    Font& GetFont(Font& copy) const;
    void SetFont(const Font& f);
    void PushFont();
    void PushFont(const Font& f);
    void PushFont(int fontSize);
    void PopFont();

    // Whether a text with a '<' goes through the tagged layout. A push holds for the calling thread only.
    static void SetAutoTextLayout(bool enable);
    static bool IsAutoTextLayout();
    static void PushAutoTextLayout(bool enable);
    static bool PopAutoTextLayout();
    static bool PeekAutoTextLayout();

    static inline Graphics* current_ = nullptr;
    static inline int DepthBits = 0;  // of the screen: 16 or 24 once the canvas has started

    Ref<Image> render_;               // the target; null for the screen
    Offscreen* offscreen_ = nullptr;  // set in an offscreen's dynamic context, which that offscreen owns
    int width_ = 0;
    int height_ = 0;
    bool isGUI_ = false;
    bool glRender_ = false;                // a batch is open on the screen's context
    Array<Ref<MeshManager>> meshManList_;  // by mesh id; entries other than the first may be null
    int cameraDepth_ = 0;
    float scale_ = 100;  // call UpdateWorldMatrix after writing it
    Font font_;
    bool fontScaleOffsetEnable_ = true;
    Ref<Material> renderForceMaterial_;  // when set, every primitive is drawn with it, in one pass

private:
    friend class MaterialManager;
    friend class ShaderBuilder;

    class Shape;
    class BitmapDraw;

    struct MatrixLevel {
        Matrix own;
        Matrix outer;  // the product of the levels around it
    };
    struct RenderMode {
        int op = OP_REPL;
        int srcRatio = 255;
        int dstRatio = 0;
    };
    struct BlendMode {
        int mode = BLEND_NONE;
        int color = 0;
    };
    // A text that waits for the flush of its batch.
    struct GLText {
        platform::Rect Position;
        String Text;
        platform::gui::LabelStyle Style;
        Rectangle Clip;
    };
    // What the last image draw worked out, for a run of draws of one image to reuse.
    struct RenderCache {
        static constexpr int MAX_PASSES = 5;

        void Reset() { Empty = true; }

        Ref<::Image> Image;
        int AlphaType = 0;
        platform::Rect Source;
        platform::Rect SourceRect;  // in texture coordinates
        bool Valid = false;
        FixedArray<Ref<MeshBuilder>, MAX_PASSES> Meshes;
        FixedArray<platform::Color, MAX_PASSES> Colors;
        int Count = 0;
        bool Empty = true;
    };
    struct GrayscaleImage {
        Ref<::Image> Source;
        Ref<::Image> Image;
        Rectangle Region;
    };

    // Takes the top entry off a stack, if there is one.
    template <class T>
    static std::optional<T> Pop(std::vector<T>& stack) {
        if (stack.empty()) return std::nullopt;
        std::optional<T> top = std::move(stack.back());
        stack.pop_back();
        return top;
    }
    static void CountDrawCall(const char16_t* name);
    static void ClearAutoTextLayoutStack();

    float FlipHeight() const;
    void WriteClipFigure();
    void WriteClipAtOnce();
    bool IsBatchOpen() const { return isGUI_ && glRender_ && !offscreen_; }
    void BeginMeshes();
    void DrawQueuedTexts();
    Ref<Material> PassMaterial(const RenderPass& pass, const Ref<Image>& image, float alpha);
    void DrawShape(const char16_t* name, const Shape& shape);
    void DrawPieces(const Ref<Image>& image, const platform::Rect& to, int sx, int sy, float swidth, float sheight);
    void DrawPiece(const Ref<Image>& image, const FixedArray<int, 7>& piece, const platform::Rect& to,
                   platform::Rect from);
    void DrawLabel(const String& text, float x, float y, int anchor);
    void RecordTextTask(const String& text, float x, float y, int anchor);

    static constexpr float imageExpand_ = 0.2f;  // what an image grows by, so that neighbours leave no seam
    static constexpr float outlineWidth_ = 1;
    static constexpr int outlineQuality_ = 0;  // extra rings of an outline
    static constexpr int lineSpacing_ = 0;

    static inline int clipWarning_ = 0;
    static inline bool imageClipWarning_ = false;
    static inline Rectangle guiGroupRect_;
    static inline bool isGuiGroupRect_ = false;
    static inline bool guiBeginGroup_ = false;

    Ref<platform::Camera> camera_;
    int meshId_ = 0;

    FixedArray<int, 4> renderRect_;
    int originX_ = 0;
    int originY_ = 0;
    std::vector<Int2> originStack_;
    Matrix worldMatrix_;   // origin, scale and render rect
    Matrix screenMatrix_;  // the open levels, then the world matrix
    std::vector<MatrixLevel> localMatrixStack_;
    std::vector<Matrix> backupWorldMatrix_;
    Matrix localCoordinateMatrix_;
    int localCoordinateCount_ = 0;

    Float4 clipRect_;
    Rectangle clipRegion_;  // clipRect_ in whole pixels
    std::vector<Float4> clipStack_;
    bool clipEnable_ = false;
    std::vector<bool> clipEnableStack_;
    Rectangle clipRegionGL_;  // what the stencil holds, while isClipRegionGL
    bool isClipRegionGL = false;
    bool setFigureClip_ = false;  // the figure being drawn goes into the stencil
    bool useFigureClip_ = false;
    bool isFigureClipMask_ = false;
    Float4 imageClip_;

    int color_ = 0;
    platform::gui::LabelStyle guiStyle_;
    int flipmode_ = FLIP_NONE;
    bool linearFilter_ = true;
    std::vector<Font> fontStack_;

    int renderOperator_ = OP_REPL;
    int renderSrcRatio_ = 255;
    int renderDstRatio_ = 0;
    bool renderIsReplace_ = true;
    std::vector<RenderMode> renderModeStack_;
    int blendMode_ = BLEND_NONE;
    int blendRgba_ = 0;
    platform::Color blendColor_;
    std::vector<BlendMode> blendModeStack_;
    int renderQueue_ = 0;
    std::vector<int> renderQueueStack_;

    int glRenderCount_ = 0;
    platform::Matrix4 glMatrix_;
    std::vector<GLText> glTextList_;  // entries are reused; the first glTextCount_ are queued
    size_t glTextCount_ = 0;

    RenderCache renderCache_;
    std::vector<GrayscaleImage> grayscaleImages_;
};
