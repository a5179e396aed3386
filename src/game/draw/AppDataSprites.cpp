// Sprite frames drawn part by part, outlines, and rectangle tests.
#include <algorithm>
#include <functional>

#include "framework/graphics/Graphics.h"
#include "framework/image/Image.h"
#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "game/main/AppData.h"

namespace {

// The image of one layer in one frame.
struct Part {
    // An index into the images passed along with the sheet.
    int image;
    int u;
    int v;
    int width;
    int height;
    // The offset from the position at which the frame is drawn.
    int x;
    int y;
};

template <class Visit>
void ForEachPart(Seb& sheet, int frame, Visit visit) {
    for (const Seb::Sprite& sprite : sheet.GetSprites(frame)) {
        // Empty layers and those with a negative texture id have no image; without this test the
        // id would index outside the image array.
        if (!sprite || sprite[Seb::SP_TEX_ID] < 0) continue;
        visit(Part{sprite[Seb::SP_TEX_ID], sprite[Seb::SP_U], sprite[Seb::SP_V], sprite[Seb::SP_W], sprite[Seb::SP_H],
                   sprite[Seb::SP_TRANS_X], sprite[Seb::SP_TRANS_Y]});
    }
}

void DrawNeighbourCell(Graphics& g, int x, int y, Seb& sheet, const Array<Ref<Image>>& images, int frame, int columns,
                       int rows) {
    ForEachPart(sheet, frame, [&](const Part& p) {
        // The source moves by whole part sizes while the target stays the same: a part 16 wide at
        // u 32 is read from u 64 when `columns` is 2.
        g.DrawImage(images[p.image], x + p.x, y + p.y, p.u + columns * p.width, p.v + rows * p.height, p.width,
                    p.height);
    });
}

// Holds references to the owner's image and graphics, so a Scratch can be passed and looped over
// by value while Create and Dispose still change the owner's variables.
struct Scratch {
    Ref<Image>& image;
    Ref<Graphics>& graphics;

    void Create(int width, int height) {
        image = Image::CreateImage(width, height, Image::Format::RGB24);
        graphics = image->GetGraphics();
    }
    void Dispose() {
        graphics->Dispose(false);
        image->Dispose();
        // Clearing both references lets DrawOutline see that the image has to be created again.
        graphics = nullptr;
        image = nullptr;
    }
    void Fill(int color) {
        graphics->SetColor(color);
        graphics->FillRect(0, 0, image->GetWidth(), image->GetHeight());
    }
};

// Leaves in `ring` the colour around a shape, and transparency elsewhere. `shape` draws with its top left at (x, y).
void PaintRing(Scratch mask, Scratch ring, int width, int height, int lineWidth, int color,
               const std::function<void(Graphics&, int x, int y)>& shape) {
    // Draws the shape at one of nine places in a 3 by 3 grid with `lineWidth` between them; (1, 1)
    // is its true place. The render mode is reset afterwards, which also ends the subtraction set
    // for the ring.
    const auto blacken = [&](Graphics& g, int column, int row) {
        g.SetRenderMode(Graphics::OP_REPL, 0, 0);
        shape(g, column * lineWidth, row * lineWidth);
        g.SetRenderMode();
    };
    // Eight shifted copies make a black shape widened by `lineWidth` on white. The centre, place
    // 4, is left for the ring.
    mask.Fill(Graphics::WHITE);
    for (int place = 0; place < 9; ++place) {
        if (place != 4) blacken(*mask.graphics, place % 3, place / 3);
    }
    // Subtracting the mask keeps the colour only under the widened shape.
    ring.Fill(color);
    // White takes every channel down to 0 and black takes away nothing.
    ring.graphics->SetRenderMode(Graphics::OP_SUB, 255, 255);
    ring.graphics->DrawImage(mask.image, 0, 0, 0, 0, width, height);
    // Blackening the shape at its true place cuts out the inside, and black then becomes
    // transparent. For the same reason a `color` of black would leave no visible outline.
    blacken(*ring.graphics, 1, 1);
    ring.image->SetTransparentColor(Graphics::BLACK);
    ring.image->SetTransparentEnabled(true);
}

}  // namespace

void AppData::DrawSeb(Graphics& g, int x, int y, const Ref<Seb>& sheet, const Ref<Image>& img, int frame) {
    // All parts are read from the one image, whatever their texture id.
    ForEachPart(*sheet, frame, [&](const Part& p) { g.DrawImage(img, x + p.x, y + p.y, p.u, p.v, p.width, p.height); });
}

int AppData::DrawSeb(Graphics& g, int x, int y, const Ref<Seb>& sheet, const Array<Ref<Image>>& imgs, int frame,
                     int w1000, int h1000, int maxWidth, int maxHeight) {
    if (w1000 < 1 || h1000 < 1) return x;
    int right = x;
    ForEachPart(*sheet, frame, [&](const Part& p) {
        // This crops rather than scales, as the source is read at the same size. A factor of 500
        // shows the left 20 pixels of a part 40 wide, and factors over 1000 count as 1000. A
        // maximum other than -1 replaces the size of each part.
        const int width = (maxWidth == -1 ? p.width : maxWidth) * std::min(w1000, 1000) / 1000;
        const int height = (maxHeight == -1 ? p.height : maxHeight) * std::min(h1000, 1000) / 1000;
        g.DrawImage(imgs[p.image], x + p.x, y + p.y, p.u, p.v, width, height);
        right = std::max(right, x + p.x + width);
    });
    return right;
}

void AppData::DrawSeb(Graphics& g, int x, int y, const Ref<Seb>& sheet, const Array<Ref<Image>>& imgs, int frame,
                      int ucnt) {
    DrawNeighbourCell(g, x, y, *sheet, imgs, frame, ucnt, 0);
}

void AppData::DrawSebV(Graphics& g, int x, int y, const Ref<Seb>& sheet, const Array<Ref<Image>>& imgs, int frame,
                       int vcnt) {
    DrawNeighbourCell(g, x, y, *sheet, imgs, frame, 0, vcnt);
}

void AppData::DrawSebReverse(Graphics& g, int x, int y, const Ref<Seb>& sheet, int frame,
                             const Array<Ref<Image>>& imgs) {
    ForEachPart(*sheet, frame, [&](const Part& p) {
        // Only the placement is mirrored about x, not the picture: a part 10 wide with an offset
        // of 3 covers 87 to 97 when x is 100.
        g.DrawImage(imgs[p.image], x - p.x - p.width, y + p.y, p.u, p.v, p.width, p.height);
    });
}

void AppData::DrawSebScale(Graphics& g, int x, int y, const Ref<Seb>& sheet, int frame, int width, int height) {
    const Ref<ResourceManager> pack = sheet->GetManager();
    ForEachPart(*sheet, frame, [&](const Part& p) {
        // Each part is stretched to the same target size, but its offset is not scaled.
        g.DrawScaledImage(pack->img[p.image], x + p.x, y + p.y, width == -1 ? p.width : width,
                          height == -1 ? p.height : height, p.u, p.v, p.width, p.height);
    });
}

FixedArray<int, 4> AppData::GetBRectSeb(const Ref<Seb>& sheet, int x, int y, int /*frame*/) {
    const Seb::Bounds bounds = sheet->GetBoundingRect();
    // The last two values are a width and a height, whereas ColRect takes right and bottom edges.
    // The bounds belong to the whole sheet, so the frame makes no difference.
    return {x + bounds[0], y + bounds[1], bounds[2], bounds[3]};
}

bool AppData::ColRect(int x, int y, int left, int top, int right, int bottom) {
    // A point on an edge is outside, while the rectangle tests below count touching edges as a
    // hit.
    return left < x && x < right && top < y && y < bottom;
}

bool AppData::ColRect(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2, int bottom2) {
    return right1 >= left2 && bottom1 >= top2 && right2 >= left1 && bottom2 >= top1;
}

bool AppData::ColRect(float left1, float top1, float right1, float bottom1, float left2, float top2, float right2,
                      float bottom2) {
    return right1 >= left2 && bottom1 >= top2 && right2 >= left1 && bottom2 >= top1;
}

void AppData::DrawOutline(Graphics& g, int x, int y, const Ref<Seb>& seb, const Array<Ref<Image>>& images, int frame,
                          int lineWidth, int color) {
    const Seb::Bounds bounds = seb->GetBoundingRect();
    const int width = bounds[2] + 2 * lineWidth;
    const int height = bounds[3] + 2 * lineWidth;
    Scratch mask{imgOutline1_, graOutline1_};
    Scratch ring{imgOutline2_, graOutline2_};
    for (Scratch scratch : {mask, ring}) {
        // The scratch images are kept between calls and replaced only when one is too small, so
        // they may be larger than this outline needs.
        if (scratch.image && (scratch.image->GetWidth() < width || scratch.image->GetHeight() < height))
            scratch.Dispose();
        if (!scratch.image) scratch.Create(width, height);
    }
    PaintRing(mask, ring, width, height, lineWidth, color, [&](Graphics& target, int left, int top) {
        // Taking away the bounds' origin puts the top left of the sheet's bounds at the place
        // PaintRing asks for.
        seb->DrawFrame(target, left - bounds[0], top - bounds[1], images, frame, -1);
    });
    // Only the part painted in this call is copied, because a larger image may hold more beyond
    // it.
    g.DrawImage(ring.image, x + bounds[0] - lineWidth, y + bounds[1] - lineWidth, 0, 0, width, height);
}

void AppData::DrawOutline(Graphics& g, int x, int y, const Ref<Image>& img, int u, int v, int w, int h, int lineWidth,
                          int color) {
    const int width = w + 2 * lineWidth;
    const int height = h + 2 * lineWidth;
    // These images last for this call alone and have exactly the outline's size, so the ring can
    // be drawn whole before both are disposed of.
    FixedArray<Ref<Image>, 2> images;
    FixedArray<Ref<Graphics>, 2> contexts;
    Scratch mask{images[0], contexts[0]};
    Scratch ring{images[1], contexts[1]};
    for (Scratch scratch : {mask, ring}) scratch.Create(width, height);
    PaintRing(mask, ring, width, height, lineWidth, color,
              [&](Graphics& target, int left, int top) { target.DrawImage(img, left, top, u, v, w, h); });
    g.DrawImage(ring.image, x - lineWidth, y - lineWidth);
    for (Scratch scratch : {mask, ring}) scratch.Dispose();
}
