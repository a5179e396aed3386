// Running and drawing an animation. Every sprite of every frame passes here, so nothing allocates.
#include <algorithm>

#include "framework/compat/ScopeExit.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/Seb.h"

namespace {

// A context that fades what it draws fades blended sprites too.
int BlendAlpha(const Graphics& g, const Seb::Sprite& sp) {
    // The colour is a signed int, so an alpha of 128 or more needs the mask after the shift.
    const int alpha = sp[Seb::SP_COLOR] >> 24 & 0xFF;
    if (g.GetRenderModeOperator() != Graphics::OP_REPL) return alpha;
    // An alpha of 128 under a ratio of 127 gives 63.
    return std::min(alpha * g.GetRenderModeSrcRatio() / 255, 255);
}

// The mode is set in the caller's optional, so it lasts until the caller's scope ends; a scope
// made here would end before anything is drawn.
void BeginBlend(std::optional<RenderModeScope>& mode, Graphics& g, const Seb::Sprite& sp) {
    const int alpha = BlendAlpha(g, sp);
    switch (sp[Seb::SP_BLEND]) {
        // The two ratios add up to 255: alpha 100 takes 100 of the sprite and 155 of what is
        // already there.
        case Seb::BLEND_TRANSLUCENT: mode.emplace(g, Graphics::OP_ADD, alpha, 255 - alpha); break;
        case Seb::BLEND_ADD: mode.emplace(g, Graphics::OP_ADD, alpha, 255); break;
        case Seb::BLEND_SUBTRACT: mode.emplace(g, Graphics::OP_SUB, alpha, 255); break;
        default: break;
    }
}

void DrawPicture(Graphics& g, float x, float y, const Ref<Image>& image, const Seb::Sprite& sp) {
    const int flip = sp[Seb::SP_REVERS_U] * Graphics::FLIP_HORIZONTAL + sp[Seb::SP_REVERS_V] * Graphics::FLIP_VERTICAL;
    if (flip != Graphics::FLIP_NONE) g.SetFlipMode(flip);
    // Runs on leaving, also by an exception, so the flip does not reach later images.
    const ScopeExit unflip([&] {
        if (flip != Graphics::FLIP_NONE) g.SetFlipMode(Graphics::FLIP_NONE);
    });
    g.DrawImage(image, x, y, sp[Seb::SP_U], sp[Seb::SP_V], sp[Seb::SP_W], sp[Seb::SP_H]);
}

void DrawShape(Graphics& g, float x, float y, const Seb::Sprite& sp) {
    const int kind = sp[Seb::SP_TEX_ID];
    // Other negative ids, such as the hidden shapes, draw nothing.
    if (kind != Seb::TEXID_FRECT && kind != Seb::TEXID_RECT && kind != Seb::TEXID_LINE) return;
    const int width = sp[Seb::SP_W];
    const int height = sp[Seb::SP_H];
    g.SetColor(sp[Seb::SP_COLOR] | Graphics::BLACK);
    if (kind == Seb::TEXID_FRECT) g.FillRect(x, y, width, height);
    else if (kind == Seb::TEXID_RECT) g.DrawRect(x, y, width, height);
    else g.DrawLine(x, y, x + width, y + height);
}

}  // namespace

void Seb::Frame() {
    // Without frames the remainder would divide by zero. With three frames the count runs 0, 1, 2,
    // 0.
    if (maxFrame_ > 0) currentFrame_ = (currentFrame_ + 1) % maxFrame_;
}

void Seb::Draw(Graphics& g, float x, float y, const Array<Ref<Image>>& img, int lineNo) {
    DrawFrame(g, x, y, img, currentFrame_, lineNo);
}

void Seb::DrawFrame(Graphics& g, float x, float y, const Array<Ref<Image>>& img, int frame, int lineNo) {
    // A lineNo of -1 draws the layers in ascending order, so later ones cover earlier ones.
    if (lineNo != -1) return Draw(g, x, y, img, GetSprite(frame, lineNo));
    for (int layer = 0; layer < GetLayersNum(); ++layer) Draw(g, x, y, img, GetSprite(frame, layer));
}

void Seb::Draw(Graphics& g, float x, float y, const Array<Ref<Image>>& img, const Sprite& sp) {
    if (!sp) return;

    // Under an open level the offset must turn and scale with it, about the animation's origin.
    std::optional<MatrixScope> offset;
    if (g.CheckLocalMatrix()) {
        offset.emplace(g, Matrix::TranslateTemporary(sp[SP_TRANS_X], sp[SP_TRANS_Y]));
    } else {
        x += sp[SP_TRANS_X];
        y += sp[SP_TRANS_Y];
    }
    std::optional<RenderModeScope> blend;
    if (sp[SP_BLEND] != BLEND_NONE) BeginBlend(blend, g, sp);

    // The texture id is used directly as the index, so `img` needs an entry for every picture id
    // that is drawn.
    if (sp[SP_TEX_ID] >= 0) DrawPicture(g, x, y, img[sp[SP_TEX_ID]], sp);
    else DrawShape(g, x, y, sp);
}
