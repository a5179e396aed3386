// From the public image calls down to single rectangles of one texture: the image clip, flips and optimised images.
#include <algorithm>
#include <cmath>

#include "framework/cfg/Config.h"
#include "framework/graphics/BitmapDraw.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/Image.h"
#include "framework/native/TavroPlugin.h"
#include "framework/util/Log.h"

namespace {

// Takes image calls down to single texture rectangles. The public overloads meet in _drawImage,
// which applies the image clip and the flip. A plain image then goes straight to _drawBitmap,
// while an optimised one passes through DrawPieces, which finds the stored pieces for the
// requested block or sprite, and DrawPiece, which trims the request to each piece. Positions and
// sizes are narrowed in step along the way, so the scale between source and destination is kept.
bool CheckPresent(const Ref<Image>& image) {
    if (!image && Config::PRINT) Log::Info(u"[drawImage] image=null");
    return static_cast<bool>(image);
}

float StandardSize(float pixels, int standard) {
    // A 64 pixel texture with standard size 128 gives 64 / 0.5 = 128. A standard below 1 means
    // none is set, and the pixel size stands.
    return standard >= 1 ? pixels / (pixels / standard) : pixels;
}

// One axis of an image clip.
struct Cut {
    // An axis with only one of its two values set counts as unclipped.
    bool IsOn() const { return !std::isnan(start) && !std::isnan(size); }

    // Narrows a destination and its source alike. False when nothing is left.
    bool Apply(float& to, float& toSize, int& from, float& fromSize, bool mirrored) const {
        if (!IsOn()) return true;
        const float low = std::max(to, start);
        const float high = std::min(to + toSize, start + size);
        // Maps the visible destination back to the source by proportion. With destination 0 to
        // 100, source 0 to 50 and a clip from 20 to 60, the source part is 10 to 30.
        const float sourceLow = from + (low - to) / toSize * fromSize;
        const float sourceHigh = from + (high - to) / toSize * fromSize;
        const float visible = sourceHigh - sourceLow;
        // Tested before anything is written, so the arguments are untouched on false. A
        // destination size of zero or less also ends here, since high then cannot exceed low.
        if (high - low <= 0 || visible <= 0) return false;
        // A mirrored image shows its far end first, so the part is taken from the opposite side:
        // 10 to 30 out of 0 to 50 becomes 2 * 0 + 50 - (10 + 20) = 20, that is 20 to 40.
        from = mirrored ? ToInt(2 * from + fromSize - (ToInt(sourceLow) + visible)) : ToInt(sourceLow);
        fromSize = visible;
        to = low;
        toSize = high - low;
        return true;
    }

    float start;
    float size;
};

Matrix FlipMatrix(int flipmode, float pivotX, float pivotY) {
    if (flipmode == Graphics::FLIP_ROTATE_LEFT || flipmode == Graphics::FLIP_ROTATE_RIGHT) {
        return Matrix::RotateTemporary(-90, pivotX, pivotY);
    }
    // Horizontal and vertical are separate bits, so both together scale by -1 on both axes.
    return Matrix::ScaleTemporary(flipmode & Graphics::FLIP_HORIZONTAL ? -1 : 1,
                                  flipmode & Graphics::FLIP_VERTICAL ? -1 : 1, pivotX, pivotY);
}

// -1 when the rectangle is none of the image's sprites.
int FindSprite(const Image& image, int u, int v, float w, float h) {
    // The table is flat, OPTSEB_END numbers to a sprite. The match is exact in position and size,
    // and the first of equal entries wins.
    for (int index = 0; index < image.optimizeSeb_.Length() / Image::OPTSEB_END; ++index) {
        const auto sprite = image.GetOptimizeSeb(index);
        if (sprite[Image::OPTSEB_U] == u && sprite[Image::OPTSEB_V] == v && sprite[Image::OPTSEB_W] == w &&
            sprite[Image::OPTSEB_H] == h) {
            return index;
        }
    }
    return -1;
}

// Along one axis, keeps the part of a request that a piece covers. `from` counts from the piece's own edge.
void FitToPiece(float& low, float& high, float& from, float& fromSize, int pieceSize, float scale) {
    // With from -4, size 20, piece size 10 and scale 2, the low edge moves up by 8 and the size
    // drops to 16. The second step then takes 2 * 6 = 12 off the high edge and leaves 10. It
    // relies on `from` already being corrected. A request that misses the piece ends with a size
    // of zero or less, which the caller must test.
    if (from < 0) {
        low += scale * -from;
        fromSize += from;
        from = 0;
    }
    if (pieceSize < from + fromSize) {
        high -= scale * (from + fromSize - pieceSize);
        fromSize = pieceSize - from;
    }
}

}  // namespace

void Graphics::DrawImage(const Ref<Image>& image, float x, float y) {
    if (!CheckPresent(image)) return;
    image->CheckUse();
    if (image->optimizePass_ == 0) {
        // The source is in standard units too, so that a texture smaller than its standard size is drawn whole.
        const float width = StandardSize(static_cast<float>(image->width_), image->standardWidth_);
        const float height = StandardSize(static_cast<float>(image->height_), image->standardHeight_);
        _drawImage(image, x, y, width, height, 0, 0, width, height);
        return;
    }
    const int width = image->optimizeBlockWidth_;
    const int height = image->optimizeBlockHeight_;
    for (int row = 0; row < image->optimizeHeightNum_; ++row) {
        for (int column = 0; column < image->optimizeWidthNum_; ++column) {
            // Each block is asked for at full size under its own source rectangle; DrawPiece later
            // trims it to what is stored.
            DrawImage(image, x + column * width, y + row * height, column * width, row * height, width, height);
        }
    }
}

void Graphics::DrawImage(const Ref<Image>& image, float dx, float dy, int sx, int sy, int width, int height) {
    DrawScaledImage(image, dx, dy, width, height, sx, sy, width, height);
}

void Graphics::DrawScaledImage(const Ref<Image>& image, float dx, float dy, float width, float height, int sx, int sy,
                               int swidth, int sheight) {
    if (CheckPresent(image)) _drawImage(image, dx, dy, width, height, sx, sy, swidth, sheight);
}

void Graphics::ImageCheckUse(const Ref<Image>& image) {
    if (image) image->CheckUse();
}

void Graphics::_drawImage(const Ref<Image>& image, float dx, float dy, float width, float height, int sx, int sy,
                          float swidth, float sheight) {
    if (!image) return;
    image->CheckUse();

    const Cut horizontal{imageClip_[0], imageClip_[2]};
    const Cut vertical{imageClip_[1], imageClip_[3]};
    if (image->optimizePass_ != 0 && image->optimizeSeb_) {
        // A cut rectangle would match none of its sprites.
        if ((horizontal.IsOn() || vertical.IsOn()) && !imageClipWarning_ && Config::PRINT) {
            // These images are drawn whole despite the clip; the flag limits the message to one.
            TavroPlugin::ShowToast(u"sebを使って最適化した画像に ImageClip は使えません。", 0);
            imageClipWarning_ = true;
        }
    } else if (!horizontal.Apply(dx, width, sx, swidth, flipmode_ & FLIP_HORIZONTAL) ||
               !vertical.Apply(dy, height, sy, sheight, flipmode_ & FLIP_VERTICAL)) {
        // One axis with nothing visible is enough to drop the draw.
        return;
    }

    // Optional so that the matrix level is pushed only for a flip, yet stays open through the
    // drawing below. The pivot is half the source size as left by the clip.
    std::optional<MatrixScope> flip;
    if (flipmode_ != FLIP_NONE) flip.emplace(*this, FlipMatrix(flipmode_, swidth / 2, sheight / 2));
    if (image->optimizePass_ == 0) _drawBitmap(image, dx, dy, width, height, sx, sy, swidth, sheight);
    else DrawPieces(image, {dx, dy, width, height}, sx, sy, swidth, sheight);
}

void Graphics::DrawPieces(const Ref<Image>& image, const platform::Rect& to, int sx, int sy, float swidth,
                          float sheight) {
    const int passes = image->optimizePass_;
    if (image->optimizeSeb_) {
        const int sprite = FindSprite(*image, sx, sy, swidth, sheight);
        // A rectangle that is not exactly one sprite draws nothing.
        if (sprite < 0) return;
        // Each sprite owns `passes` slots in a row: with 3 passes, sprite 2 has slots 6, 7 and 8.
        for (int slot = sprite * passes; slot < (sprite + 1) * passes; ++slot) {
            const auto piece = image->optimizeAccess_ ? image->GetOptimize(image->optimizeAccess_[slot])
                                                      : image->GetOptimize(image->optimizeAccessL_[slot]);
            if (piece) DrawPiece(image, *piece, to, {0, 0, swidth, sheight});
        }
        return;
    }

    // Only the block under the top left corner is used. With blocks of 32, sx 70 falls in block 2
    // at offset 6.
    const int bx = Div(sx, image->optimizeBlockWidth_);
    const int by = Div(sy, image->optimizeBlockHeight_);
    if (bx < 0 || by < 0 || bx >= image->optimizeWidthNum_ || by >= image->optimizeHeightNum_) return;
    const float inBlockX = sx - bx * image->optimizeBlockWidth_;
    const float inBlockY = sy - by * image->optimizeBlockHeight_;
    // Passes run in ascending order, so a later piece lands over an earlier one.
    for (int pass = 0; pass < passes; ++pass) {
        if (const auto piece = image->GetOptimize(bx, by, pass))
            DrawPiece(image, *piece, to, {inBlockX, inBlockY, swidth, sheight});
    }
}

// `from` is the requested rectangle within the piece's block or sprite.
void Graphics::DrawPiece(const Ref<Image>& image, const Image::Piece& piece, const platform::Rect& to,
                         platform::Rect from) {
    // A reference of -1 means the piece lies in the image's own texture; other values index
    // images_.
    const Ref<Image> holder = piece[Image::OPT_REF] == -1 ? image : image->images_[piece[Image::OPT_REF]];
    if (!holder) return;
    holder->CheckUse();

    RectangleF rc = RectangleF::OfSize(to.x, to.y, to.width, to.height);
    // Moves the request from block or sprite coordinates to the piece's own, where negative means
    // it begins before the piece.
    from.x -= piece[Image::OPT_X];
    from.y -= piece[Image::OPT_Y];
    // The scale is worked out from the width before FitToPiece shortens it.
    FitToPiece(rc.left, rc.right, from.x, from.width, piece[Image::OPT_SRCW], to.width / from.width);
    FitToPiece(rc.top, rc.bottom, from.y, from.height, piece[Image::OPT_SRCH], to.height / from.height);

    if (from.width > 0 && from.height > 0) {
        // Under a flip or another level, the pieces must turn as one picture, about the position of the whole.
        const bool asLevel = CheckLocalMatrix();
        std::optional<MatrixScope> offset;
        // With the whole at 100 and the piece at 108, the level shifts by 8 and the bitmap is
        // still drawn at 100, so every piece shares one reference position.
        if (asLevel) offset.emplace(*this, Matrix::TranslateTemporary(rc.left - to.x, rc.top - to.y));
        _drawBitmap(holder, asLevel ? to.x : rc.left, asLevel ? to.y : rc.top, rc.Width(), rc.Height(),
                    piece[Image::OPT_SRCX] + from.x, piece[Image::OPT_SRCY] + from.y, from.width, from.height);
    }
    // Reached even when the request missed the piece, and given the piece's full area, not the
    // part drawn.
    BitmapDraw::MarkDrawn(*holder, piece[Image::OPT_SRCW] * piece[Image::OPT_SRCH]);
}

// The common end of both paths; clip and flip have already been dealt with by _drawImage.
void Graphics::_drawBitmap(const Ref<Image>& image, float dx, float dy, float width, float height, float sx, float sy,
                           float swidth, float sheight) {
    if (!image) return;
    image->CheckUse();
    BitmapDraw(*this, image, {dx, dy, width, height}, {sx, sy, swidth, sheight}).Run();
}
