#pragma once

#include <exception>
#include <vector>

#include "framework/compat/Types.h"
#include "framework/image/AtlasRegion.h"
#include "framework/text/Font.h"
#include "platform/Texture.h"

class Balloon;
class Graphics;
class InputStream;
class Offscreen;
class SurfaceBase;
class TouchComponent;

// A picture in one texture. One made from a source is decoded when it is first drawn, and may be unloaded when it has
// not been drawn for a while. Texture work is handed to the UI thread. y counts from the top unless a name says Native.
// Always make one with New, Load or CreateImage.
class Image : public RefTarget {
public:
    // Apart from Default, the values are those of platform::TextureFormat and platform::TextureFilter.
    enum class Format { Default = -1, ARGB4444 = 2, RGB24 = 3, ARGB32 = 5, RGB565 = 7 };
    enum class Filter { Default = -1, Point = 0, Bilinear = 1, Trilinear = 2 };
    // Of placing an image in an atlas.
    enum class Result { Success = 0, Failure = 1, Over = 2 };

    static constexpr Format DEFAULT_FORMAT = Format::ARGB32;
    static constexpr Filter DEFAULT_FILTER = Filter::Point;

    static constexpr int ALPHATYPE_OPAQUE = 0;
    static constexpr int ALPHATYPE_ALPHATEST = 1;    // each pixel is opaque or invisible
    static constexpr int ALPHATYPE_TRANSPARENT = 2;  // translucent pixels and no opaque one
    static constexpr int ALPHATYPE_OPATRANS = 3;     // translucent and opaque pixels

    // One piece of an optimised image.
    static constexpr int OPT_REF = 0;  // index into images_, or -1 for this image
    static constexpr int OPT_X = 1;
    static constexpr int OPT_Y = 2;
    static constexpr int OPT_SRCX = 3;
    static constexpr int OPT_SRCY = 4;
    static constexpr int OPT_SRCW = 5;
    static constexpr int OPT_SRCH = 6;
    static constexpr int OPT_END = 7;
    using Piece = FixedArray<int, OPT_END>;

    // One sprite rectangle of an image that is optimised by sprite.
    static constexpr int OPTSEB_U = 0;
    static constexpr int OPTSEB_V = 1;
    static constexpr int OPTSEB_W = 2;
    static constexpr int OPTSEB_H = 3;
    static constexpr int OPTSEB_END = 4;

    // What was drawn into an image but waits until the image itself is drawn on the screen.
    struct TextRenderTask {
        String Text;
        float X = 0;
        float Y = 0;
        int Anchor = 0;
        int Color = 0;
        ::Font Font;
    };
    struct BalloonRenderTask {
        Ref<::Balloon> Balloon;
        float X = 0;
        float Y = 0;
        WeakRef<::Offscreen> Offscreen;
    };
    struct TouchTask {
        SurfaceBase* Surface = nullptr;
        Ref<TouchComponent> Component;
    };

    // Sources and life cycle
    Image() = default;
    explicit Image(const Ref<platform::Texture>& texture);
    // Decoded when first drawn: from bytes, from a packaged file, or from an entry of an archive in the record store.
    Image(const Bytes& src, Format format, Filter filterMode);
    Image(const String& file, const std::optional<String>& paletteFile, Format format, Filter filterMode);
    Image(int rsId, int rcId, const String& file, const std::optional<String>& paletteFile, Format format,
          Filter filterMode);
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Decodes at once.
    static Ref<Image> Load(const Bytes& data, Format format = Format::Default, Filter filterMode = Filter::Default);
    // Black. The default format of a blank image is RGB24.
    static Ref<Image> CreateImage(int width, int height, Format format = Format::Default,
                                  Filter filterMode = Filter::Default);
    static Ref<platform::Texture> DecodeByteArray(const Bytes& data, Format format, Filter filter);
    static void CopeOutOfMemory(int tryCount, const std::exception& error);

    // Makes the image ready to draw, if it can be.
    void CheckUse();
    void Use();
    void Unuse();
    void Release();
    void Dispose();
    // `validateFrames` is how many paints it may go undrawn; -1 takes the budget of the class.
    void SetExpiration(bool yes, int validateFrames);
    static void UnuseExpirationImages();
    // Empties the expiry list, as at the program's start: its images stay only where something else holds them. The
    // tests of the framework share a process and call it between them.
    static void ForgetExpiryList();

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    const String& GetName() const { return name_; }
    void SetName(const String& name) { name_ = name; }
    String ToString() const;
    // Null while the image is not decoded or lies in an atlas.
    const Ref<platform::Texture>& GetImage() const { return image_; }
    // The same, but throws for a render target.
    Ref<platform::Texture> GetPlainTexture() const;
    bool IsDisposed() const { return isDisposed_; }
    // The size at which the whole image is drawn; 0 for its size in pixels.
    void SetStandardResolution(int width, int height);
    // A new context that draws into this image; null without a texture.
    Ref<Graphics> GetGraphics();
    Result SetImageAtlasId(int id);

    // Alpha
    int GetAlphaType();
    // What the file's header alone tells, or -1.
    static int GetAlphaType(const Bytes& data);
    void SetAlphaType(int alphaType) { alphaType_ = alphaType; }
    void SetAlpha(int alpha);
    void SetTransparentColor(int color) { transparentColor_ = color; }
    void SetTransparentEnabled(bool enabled);

    // Pixels. A null `pixels` makes the getters allocate.
    platform::Color GetPixel(int x, int y) const;
    Array<platform::Color> GetPixels(int x, int y, int width, int height, Array<platform::Color> pixels, int off);
    Array<int> GetARGBPixels(int x, int y, int width, int height, Array<int> pixels, int off);
    Array<platform::Color> GetNativePixels(int x, int y, int width, int height);
    void SetPixels(int x, int y, int width, int height, const Array<platform::Color>& pixels, int off);
    void SetARGBPixels(int x, int y, int width, int height, const Array<int>& pixels, int off);
    void SetRGBPixels(int x, int y, int width, int height, const Array<int>& pixels, int off);
    // Shows only after Apply.
    void SetNativePixels(int x, int y, int width, int height, const Array<platform::Color>& pixels);
    void Apply();
    void Clear(int color);
    void Clear(int x, int y, int width, int height, int color);
    void Resize(int width, int height, int srcX, int srcY, int srcWidth, int srcHeight);
    void SetFilterMode(Filter filterMode);

    static int GetPowerOf2Value(int value);
    static bool IsAlphaFormat(Format format) { return format != Format::RGB24 && format != Format::RGB565; }
    static platform::TextureFormat GetTargetFormat(Format format);
    // Default becomes the default of the class.
    static constexpr platform::TextureFormat ToTextureFormat(Format format) {
        return static_cast<platform::TextureFormat>(format == Format::Default ? DEFAULT_FORMAT : format);
    }
    static constexpr platform::TextureFilter ToTextureFilter(Filter filter) {
        return static_cast<platform::TextureFilter>(filter == Filter::Default ? DEFAULT_FILTER : filter);
    }

    // Picture files and palettes
    // "gif", "png" or "jpg".
    static std::optional<String> GetFileFormat(const Bytes& data);
    static Int2 GetAreaSize(const Bytes& data);
    // The offset of a GIF's first colour table, and its number of colours.
    static std::optional<Int2> GetPaletteInfo(const Bytes& data);
    // These change `image` in place and return it.
    static Bytes OverwritePaletteData(const Bytes& image, const Bytes& palette);
    static Bytes OverwritePaletteData(const Bytes& image, const Bytes& palette, int imageOffset, int paletteOffset,
                                      int colors);

    // Optimisation tables, which describe the picture as trimmed pieces of this and other images
    static String GetOptionFile(const String& file);
    void LoadOptimize(const Bytes& data, const Array<Ref<Image>>& images);
    void LoadOptimize(InputStream& stream, const Array<Ref<Image>>& images);
    // These three give nothing for an empty slot, whose access code is -1.
    std::optional<Piece> GetOptimize(int bx, int by, int passIndex) const;
    std::optional<Piece> GetOptimize(int8_t access) const;
    std::optional<Piece> GetOptimize(int16_t access) const;
    // Type 0 is the table of bytes, type 1 that of shorts.
    Piece GetOptimize(int type, int index) const;
    FixedArray<int, OPTSEB_END> GetOptimizeSeb(int index) const;

    static inline int64_t asyncImageTime_ = 0;
    static inline bool copeOutOfMemoryEnable_ = true;
    // The limits and the budget of the expiry list; 0 means none.
    static inline int sourceImageMaxCount_ = 0;
    static inline int sourceImageMaxPixels_ = 0;
    static inline int sourceImageValidateFrames_ = 0;

    Ref<platform::Texture> image_;
    int width_ = 0;
    int height_ = 0;
    int standardWidth_ = 0;
    int standardHeight_ = 0;
    bool useBin_ = false;
    int checkCount_ = 0;  // the paint in which it was last used
    int alphaType_ = -1;  // -1 until it is known
    int renderQueue_ = 0;
    int imageAtlasId_ = -1;
    Ref<AtlasRegion> atlasRegion_;

    Array<int8_t> optimize_;
    Array<int16_t> optimizeEx_;
    Array<int8_t> optimizeAccess_;  // one of the two access tables is null
    Array<int16_t> optimizeAccessL_;
    int optimizeWidthNum_ = 0;
    int optimizeHeightNum_ = 0;
    int optimizePass_ = 0;       // 0 for a plain image
    Array<int8_t> optimizeSeb_;  // null unless it is optimised by sprite
    Array<int16_t> optimizeSebEx_;
    Array<Ref<Image>> images_;
    int16_t optimizeBlockWidth_ = 0;
    int16_t optimizeBlockHeight_ = 0;

    std::vector<TextRenderTask> textRenderTasks_;
    std::vector<BalloonRenderTask> balloonRenderTasks_;
    std::vector<TouchTask> touchTasks_;

private:
    // The encoded picture and its optimisation tables; either may be null.
    struct SourceFiles {
        Bytes picture;
        Bytes tables;
    };

    // The images that may expire, in order of joining.
    static Vector<Ref<Image>>& SourceImageList();
    static void EnforceLimits();
    static Ref<Image> ChooseVictim();

    bool HasSource() const { return src_ || file_; }
    SourceFiles ReadSource() const;
    void Decode();
    void JoinExpiryList();
    void Expire();
    void LeaveAtlas();
    int ProbeAlphaType() const;
    int NativeY(int y, int height) const { return image_->Height() - y - height; }
    template <class Value, class Convert>
    Array<Value> ReadRows(int x, int y, int width, int height, Array<Value> pixels, int off, Convert convert);
    template <class Value, class Convert>
    void WriteRows(int x, int y, int width, int height, const Array<Value>& pixels, int off, Convert convert);

    static inline int sourceImagePixels_ = 0;

    String name_;
    Format requestFormat_ = Format::Default;
    Filter requestFilter_ = Filter::Default;
    Bytes src_;
    std::optional<String> file_;
    std::optional<String> paletteFile_;
    int rsId_ = -1;  // -1: file_ is a packaged file
    int rcId_ = -1;
    bool lockExpiration_ = false;
    int localSourceImageValidateFrames_ = -1;
    int transparentColor_ = 0;
    bool isDisposed_ = false;
    bool isCreateImage_ = false;
    bool isForceExpiration_ = false;
    int alpha_ = 255;
};
