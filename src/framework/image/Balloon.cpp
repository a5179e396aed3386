/*
 * Draws a speech balloon whose tail points at a given place: a frame put together from an
 * animation's pieces, with shadowed text on it. Outside GUI mode Draw just leaves a copy on the
 * image being rendered, to be replayed later. In GUI mode it sets scale, origin and font, has
 * Measure work out a Layout from the text's width, and passes that to the clipping, the frame and
 * the text, which therefore agree on one geometry.
 */
#include "framework/image/Balloon.h"

#include <algorithm>
#include <cmath>

#include "framework/app/IApplication.h"
#include "framework/compat/ScopeExit.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/graphics/Offscreen.h"
#include "framework/image/ResourceManager.h"
#include "framework/text/Language.h"
#include "framework/text/TextLayout.h"

namespace {

constexpr int BALLOON_SEB = 3;  // in the framework's archive

// The frames of the animation.
constexpr int TOP_LEFT = 0;
constexpr int TOP_EDGE = 1;
constexpr int TOP_RIGHT = 2;
// Frames 3 to 5 are not used, since the box is a top row set directly on a bottom row.
constexpr int BOTTOM_LEFT = 6;
constexpr int BOTTOM_EDGE = 7;
constexpr int BOTTOM_RIGHT = 8;
constexpr int TAIL = 9;

constexpr int DEFAULT_FONT_SIZE = 9;
constexpr int TAIL_HEIGHT = 2;  // below the box
// Room left around the box, so that a balloon without a clip of its own is not cut at its edges.
constexpr float CLIP_MARGIN = 200;

// The application runs on without its archive, and balloons then have no frame.
Ref<Seb> DefaultSeb() {
    if (!IApplication::HasCurrentApp()) return nullptr;
    const Ref<ResourceManager>& resource = IApplication::GetCurrentApp().GetResource();
    return resource && resource->seb.Length() > BALLOON_SEB ? resource->seb[BALLOON_SEB] : nullptr;
}

}  // namespace

// Relative to the tip of the tail.
struct Balloon::Layout {
    Rectangle box;
    int textWidth = 0;
    // An even number, see Measure.
    int bodyWidth = 0;  // between the corners
    int leftWidth = 0;
    int rightWidth = 0;
    int bottomHeight = 0;
};

void Balloon::Init(const String& text, int color) {
    SetText(text);
    textColor_ = color;
    scale_ = scale2_ = 1;
    seb_ = DefaultSeb();
    fontSize_ = DEFAULT_FONT_SIZE;
    shadowColor_ = COLOR_SHADOW;
    clip_ = {};
    isClip_ = false;
}

void Balloon::Init(const Balloon& from) {
    // The copied text goes through Language::LT once more, as it also does at each Draw.
    SetText(from.text_);
    textColor_ = from.textColor_;
    scale_ = from.scale_;
    scale2_ = from.scale2_;
    seb_ = from.seb_;
    fontSize_ = from.fontSize_;
    shadowColor_ = from.shadowColor_;
    clip_ = from.clip_;
    isClip_ = from.isClip_;
}

void Balloon::SetText(const String& text) {
    text_ = Language::LT(text);
}

void Balloon::SetClip(int x, int y, int width, int height) {
    clip_ = RectangleF::OfSize(x, y, width, height);
    isClip_ = true;
}

void Balloon::Draw(Graphics& g, float x, float y, const platform::Matrix4& matrix) {
    SetText(text_);
    if (!g.isGUI_) return Queue(g, x, y);

    const MatrixScope scale(g, Matrix::ScaleTemporary(scale_ * scale2_, scale_ * scale2_, 0, 0));
    // Copies, so that x and y reach ClipRegion unchanged whatever the scope does to these.
    float localX = x;
    float localY = y;
    const LocalCoordinationScope origin(g, localX, localY);
    // The font must be in place before the text is measured with g.font_.
    const FontScope font(g, fontSize_);
    const Layout layout = Measure(IsTagged() ? g.font_.StringWidth2(nullptr, text_) : g.font_.StringWidth(text_));
    const RectangleF region = ClipRegion(layout, x, y, matrix);
    // ClipRegion answers in units divided by the scale, which this multiplication takes back.
    const ClipScope clip(g, region.left * scale_, region.top * scale_, region.Width() * scale_,
                         region.Height() * scale_);
    if (seb_) DrawFrame(g, layout);
    DrawText(g, layout);
}

void Balloon::Queue(Graphics& g, float x, float y) const {
    if (!g.render_) return;
    // A copy, because the balloon may be changed or used again before the task is replayed.
    const auto copy = New<Balloon>(*this);
    const RectangleF sample = g.GetTransRectGUI(0, 0, 60, 20);
    // The smaller stretch counts, so that the balloon fits both ways: if the 60 by 20 sample
    // becomes 120 by 30, the factors are 2 and 1.5, and the scale grows by 1.5.
    copy->scale_ *= std::min(sample.Width() / 60, sample.Height() / 20);
    // The clip in force now is stored with the copy, since it may be gone at replay.
    if (g.IsClipEnable()) {
        const FixedArray<int, 4> clip = g.GetClip();
        copy->SetClip(clip[0], clip[1], clip[2], clip[3]);
    } else if (const auto clip = g.GetImageClip()) {
        // An image clip may cut one axis only; the other keeps its NaN and is not clipped.
        const auto whole = [](float value) { return std::isnan(value) ? value : static_cast<float>(ToInt(value)); };
        copy->clip_ = RectangleF::OfSize(whole((*clip)[0]), whole((*clip)[1]), whole((*clip)[2]), whole((*clip)[3]));
        copy->isClip_ = true;
    }
    g.render_->balloonRenderTasks_.push_back({copy, x, y, g.offscreen_ ? RefOf(*g.offscreen_) : nullptr});
}

Balloon::Layout Balloon::Measure(int textWidth) const {
    const auto piece = [this](int frame) { return seb_ ? seb_->GetBoundingRect(frame) : Seb::Bounds(); };
    Layout layout;
    layout.textWidth = textWidth;
    // Rounded down to an even width: a text 20 wide gives 16, one 21 wide gives 18, and widths up
    // to 4 give 0.
    layout.bodyWidth = textWidth <= 1 ? 0 : (textWidth - 3) / 2 * 2;
    layout.leftWidth = piece(TOP_LEFT)[2];
    layout.rightWidth = piece(TOP_RIGHT)[2];
    layout.bottomHeight = piece(BOTTOM_LEFT)[3];
    const int width = layout.leftWidth + layout.bodyWidth + layout.rightWidth;
    const int height = piece(TOP_LEFT)[3] + layout.bottomHeight;
    // With corners 5 wide and 5 high and a body of 16, the box is 26 by 10. It runs from -14 to 12
    // across and from -12 to -2 down, leaving the last 2 for the tail.
    layout.box = Rectangle::OfSize(-(width / 2) - 1, -height - TAIL_HEIGHT, width, height);
    return layout;
}

// In local coordinates divided by the scale; (x, y) is the tip in drawing coordinates.
RectangleF Balloon::ClipRegion(const Layout& layout, float x, float y, const platform::Matrix4& matrix) const {
    const Rectangle& box = layout.box;
    RectangleF region{box.left / scale_ - CLIP_MARGIN, box.top / scale_ - CLIP_MARGIN, box.right / scale_ + CLIP_MARGIN,
                      (box.bottom + TAIL_HEIGHT) / scale_ + CLIP_MARGIN};
    if (!isClip_) return region;

    const float square = scale_ * scale_;
    // Takes a clip edge into the region's units, measured from the tip. With scale_ 2 and scale2_
    // 1, an edge at 40 and a tip at 8 give 10 - 2 = 8.
    const auto local = [&](float edge, float tip) { return edge / square - tip / (square * scale2_); };
    // The NaN of an axis that is not clipped would spread to the other through the matrix.
    const auto point = [](float px, float py) {
        return platform::Vector3{std::isnan(px) ? 0 : px, std::isnan(py) ? 0 : py, 0};
    };
    const platform::Vector3 topLeft = matrix.MultiplyPoint(point(clip_.left, clip_.top));
    const platform::Vector3 bottomRight = matrix.MultiplyPoint(point(clip_.right, clip_.bottom));
    // The right edge is a sum of left and width, so it is NaN when either is; testing it covers
    // the whole axis.
    if (!std::isnan(clip_.right)) {
        region.right = std::min(region.right, local(bottomRight.x, x));
        // Held at the right edge, so a clip that misses the region leaves a width of 0 and not a
        // negative one: with the right edge at 5 and the clip starting at 9, left becomes 5.
        region.left = std::min(std::max(region.left, local(topLeft.x, x)), region.right);
    }
    if (!std::isnan(clip_.bottom)) {
        region.bottom = std::min(region.bottom, local(bottomRight.y, y));
        region.top = std::min(std::max(region.top, local(topLeft.y, y)), region.bottom);
    }
    return region;
}

// Needs seb_, which Draw checks. The bottom row begins where the top row ends, because the box is
// as high as the two corners together.
void Balloon::DrawFrame(Graphics& g, const Layout& layout) const {
    const Rectangle& box = layout.box;
    const Array<Ref<Image>> images = seb_->GetManager()->img;
    const auto drawRow = [&](int y, int leftCorner, int edge, int rightCorner) {
        seb_->DrawFrame(g, box.left, y, images, leftCorner, -1);
        DrawRepeat(g, box.left + layout.leftWidth, y, layout.bodyWidth, -1, *seb_, edge);
        seb_->DrawFrame(g, box.right - layout.rightWidth, y, images, rightCorner, -1);
    };
    drawRow(box.top, TOP_LEFT, TOP_EDGE, TOP_RIGHT);
    drawRow(box.bottom - layout.bottomHeight, BOTTOM_LEFT, BOTTOM_EDGE, BOTTOM_RIGHT);
    // At a fixed offset from the tip, whatever the width of the text.
    seb_->DrawFrame(g, -5, -6, images, TAIL, -1);
}

void Balloon::DrawText(Graphics& g, const Layout& layout) const {
    // Centres the text on the body: with a text of 20 and a body of 16 it starts 2 before the body
    // and ends 2 after it.
    const float x = layout.box.left + layout.leftWidth - (layout.textWidth - layout.bodyWidth) / 2.0f;
    // A smaller font moves down by half the difference, so size 7 sits 1 lower than size 9.
    const float y = -layout.box.Height() + 2 + (DEFAULT_FONT_SIZE - fontSize_) / 2.0f;
    const auto draw = [&](const String& text, float drop) {
        if (IsTagged()) g.DrawString2(text, x, y + drop);
        else g.DrawString(text, x, y + drop);
    };
    {
        const ScopeExit restore([was = TextLayout::IsPictographVisible()] { TextLayout::SetPictographVisible(was); });
        // The shadow is drawn without pictographs and colour tags, so that it keeps one colour.
        // The guard above restores the setting even if drawing throws, and before the real text is
        // drawn on top.
        TextLayout::SetPictographVisible(false);
        g.SetColor(shadowColor_);
        const String shadow = TextLayout::RemoveColorTag(text_);
        draw(shadow, 0.5f);
        draw(shadow, 0.25f);
    }
    g.SetColor(textColor_);
    draw(text_, 0);
}

// Fills an area with copies of one sprite, where a width or height of -1 means that of a single
// tile.
void Balloon::DrawRepeat(Graphics& g, float x, float y, int width, int height, Seb& seb, int frame) {
    const Seb::Sprite tile = seb.GetSprite(frame, 0);
    const int tileWidth = tile[Seb::SP_W];
    const int tileHeight = tile[Seb::SP_H];
    // An empty tile would keep the loops below from advancing.
    if (tileWidth <= 0 || tileHeight <= 0) return;
    if (width == -1) width = tileWidth;
    if (height == -1) height = tileHeight;

    const Ref<Image> image = seb.GetManager()->img[tile[Seb::SP_TEX_ID]];
    for (int top = 0; top < height; top += tileHeight) {
        for (int left = 0; left < width; left += tileWidth) {
            // The last tile is cut to what is left: a width of 16 with tiles of 6 is drawn as 6, 6
            // and 4.
            g.DrawImage(image, x + left, y + top, tile[Seb::SP_U], tile[Seb::SP_V], std::min(tileWidth, width - left),
                        std::min(tileHeight, height - top));
        }
    }
}
