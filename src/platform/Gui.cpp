/*
 * Draws textures and labels as quads in the Renderer's queue, turning positions from the top left
 * of a group into pixels from the bottom left of the target. Each call makes a short-lived
 * Painter, which takes the open group and the target's size once and derives the offset and the
 * scissor from them. Label first has the font lay out the text, then fetches each glyph from the
 * shared cache and adds a quad for it. The open group, the cache and the shaders live in one State
 * that is built on first use.
 */
#include "platform/Gui.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/GlyphCache.h"
#include "platform/Renderer.h"

namespace platform::gui {
namespace {

struct Group {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct State {
    std::optional<Group> group;
    GlyphCache glyphCache;
    // Reused by every label to spare allocations; its contents last until the next one.
    std::vector<PlacedGlyph> placed;
    std::shared_ptr<Shader> opaque = Shader::Find("Gui/Opaque");
    std::shared_ptr<Shader> blended = Shader::Find("Gui/Blended");
    std::shared_ptr<Shader> text = Shader::Find("Gui/Text");
};

State& GetState() {
    static State& state = *new State;
    return state;
}

// Queues rectangles that share a shader, in the open group.
class Painter {
public:
    // Group and target are read here once, so a painter must not be kept across a change of
    // either.
    explicit Painter(const Shader& shader) : state_(Renderer::StateOf(shader, nullptr)) {
        const int width = renderer_.TargetWidth();
        const int height = renderer_.TargetHeight();
        const Group group = GetState().group.value_or(Group{0, 0, width, height});
        left_ = static_cast<float>(group.x);
        // The group's top edge measured from the bottom: in a target 600 high, a group at y 100
        // gives 500, and an area at y 20 with height 30 reaches from 480 down to 450.
        top_ = static_cast<float>(height) - static_cast<float>(group.y);

        // Takes 64 bits because position plus size may exceed an int.
        const auto within = [](int64_t edge, int limit) {
            return static_cast<int>(std::clamp<int64_t>(edge, 0, limit));
        };
        const int left = within(group.x, width);
        const int right = within(int64_t{group.x} + group.width, width);
        const int top = within(group.y, height);
        const int bottom = within(int64_t{group.y} + group.height, height);
        // The scissor counts from the bottom left. In a target of 800 by 600, the group (700, 100,
        // 200, 50) is cut to (700, 450, 100, 50). A group wholly outside, or of negative size,
        // gives an empty one.
        const Renderer::Scissor scissor{left, height - bottom, std::max(right - left, 0), std::max(bottom - top, 0)};
        if (scissor != Renderer::Scissor{0, 0, width, height}) state_.scissor = scissor;
    }

    void Add(const Rect& area, const std::shared_ptr<Texture>& texture, const Rect& source, const Color& color) {
        if (state_.texture != texture) state_.texture = texture;
        // `across` and `down` are 0 or 1. The texture's v grows upwards, so the upper corners take
        // the far end of `source`.
        const auto corner = [&](float across, float down) {
            return project_({{left_ + area.x + area.width * across, top_ - area.y - area.height * down, 0},
                             source.x + source.width * across,
                             source.y + source.height * (1 - down),
                             color});
        };
        renderer_.AddQuad(state_, corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
    }

private:
    Renderer& renderer_ = Renderer::Get();
    Renderer::Projection project_ = renderer_.PixelProjection();
    Renderer::DrawState state_;
    float left_ = 0;
    float top_ = 0;
};

}  // namespace

void BeginGroup(int x, int y, int width, int height) {
    // Affects the draws that follow; those already queued carry their own scissor.
    GetState().group = Group{x, y, width, height};
}

void EndGroup() {
    GetState().group.reset();
}

void DrawTexture(const Rect& area, const std::shared_ptr<Texture>& texture, const Rect& source, bool alphaBlend) {
    const State& state = GetState();
    Painter(alphaBlend ? *state.blended : *state.opaque).Add(area, texture, source, OPAQUE_WHITE);
}

void Label(const Rect& area, std::u16string_view text, const LabelStyle& style) {
    if (!style.font || style.size > GlyphCache::MAX_SIDE) return;
    State& state = GetState();
    style.font->Layout(text, style.size, style.style, state.placed);

    // Glyphs stay sharp only on whole pixels.
    const float left = std::floor(area.x + 0.5f);
    const float top = std::floor(area.y + 0.5f);
    Painter painter(*state.text);
    for (const PlacedGlyph& placed : state.placed) {
        const GlyphCache::Glyph glyph = state.glyphCache.Find(*style.font, placed.key);
        // Either the character has no ink or its picture is too large for the cache.
        if (glyph.width == 0) continue;
        // Fetched anew for every glyph, since Find may have moved on to a larger texture. Quads
        // added earlier hold on to the old one through their state.
        const std::shared_ptr<Texture>& texture = state.glyphCache.GetTexture();
        // The cache's texture is square, so one factor serves both directions.
        const float texel = 1.0f / static_cast<float>(texture->Width());
        const auto width = static_cast<float>(glyph.width);
        const auto height = static_cast<float>(glyph.height);
        // The cache stores the top row first, so the source starts at the glyph's last row and has
        // a negative height. For y 0 and height 16 in a texture of 512, the upper corners get v 0
        // and the lower ones 16/512.
        painter.Add({left + static_cast<float>(placed.x + glyph.left), top + static_cast<float>(placed.y + glyph.top),
                     width, height},
                    texture,
                    {static_cast<float>(glyph.x) * texel, (static_cast<float>(glyph.y) + height) * texel, width * texel,
                     -height * texel},
                    style.color);
    }
}

}  // namespace platform::gui
