/*
 * Makes test images, draws one frame by a chosen path and turns the resulting picture into values
 * a test can compare. DrawThrough either draws inside the application's own frame or hands over to
 * DrawOffscreen, which reads an offscreen's target back. Both give the same kind of picture, so
 * Sketch and InkBounds work on either.
 */
#include "support/Drawing.h"

#include <algorithm>
#include <map>

#include "framework/graphics/Offscreen.h"
#include "platform/Camera.h"
#include "support/TestApplication.h"

namespace {

platform::Picture DrawOffscreen(TestApplication& app, const std::function<void(Graphics&)>& draw) {
    const auto render = [&](Graphics& g, Offscreen&) {
        g.SetClipEnable(true);
        draw(g);
        return true;
    };
    const auto layout = [&](int& width, int& height, Image::Format&, Image::Filter&) {
        width = app.window.Width();
        height = app.window.Height();
    };
    // The offscreen takes its size from the window through `layout`, so coordinates mean the same
    // on every path. The step has to come before the target is read, and the disposal after.
    const Ref<Offscreen> offscreen = Offscreen::CreateOffscreen(render, nullptr, layout, 0);
    app.Step();

    platform::RenderTarget& target = *offscreen->GetCamera()->target;
    platform::Texture copy(target.Width(), target.Height(), platform::TextureFormat::ARGB32);
    copy.SetPixels(0, 0, copy.Width(), copy.Height(), target.ReadPixels(0, 0, copy.Width(), copy.Height()));
    offscreen->Dispose();
    return copy.ToPicture();
}

}  // namespace

Ref<Image> MakeImage(int width, int height, const std::function<uint32_t(int x, int y)>& argbAt) {
    const Array<int> pixels(width * height);
    // Pixels run row by row from y = 0: with a width of 4, index 6 is x = 2, y = 1.
    for (int i = 0; i < pixels.Length(); ++i) pixels[i] = static_cast<int>(argbAt(i % width, i / width));
    const Ref<Image> image = Image::CreateImage(width, height, Image::Format::ARGB32);
    image->SetARGBPixels(0, 0, width, height, pixels, 0);
    return image;
}

Ref<Image> MakeImage(int width, int height, uint32_t argb) {
    return MakeImage(width, height, [argb](int, int) { return argb; });
}

std::ostream& operator<<(std::ostream& stream, DrawPath path) {
    return stream << (path == DrawPath::Immediate ? "Immediate" : path == DrawPath::Batched ? "Batched" : "Offscreen");
}

platform::Picture DrawThrough(TestApplication& app, DrawPath path, const std::function<void(Graphics&)>& draw) {
    if (path == DrawPath::Offscreen) return DrawOffscreen(app, draw);
    return app.Draw([&](Graphics& g) {
        if (path == DrawPath::Batched) g.BeginGLRender(true);
        draw(g);
        // Also called on the immediate path, where no batch was begun here.
        g.EndGLRender(false);
    });
}

std::string Sketch(const platform::Picture& picture, int x, int y, int width, int height) {
    static const std::map<uint32_t, char> letters = {{0x000000, '.'}, {0xFF0000, 'r'}, {0x00FF00, 'g'},
                                                     {0x0000FF, 'b'}, {0xFFFF00, 'y'}, {0xFFFFFF, 'w'}};
    std::string sketch;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            // The keys hold no alpha, so the lookup goes by colour alone and needs an exact match:
            // 0xFE0000 gives '?', not 'r'.
            const auto letter = letters.find(picture.RgbAt(column, row));
            sketch += letter == letters.end() ? '?' : letter->second;
        }
        sketch += '\n';
    }
    return sketch;
}

Rectangle InkBounds(const platform::Picture& picture) {
    // Starts inside out, so that the first inked pixel sets all four edges. Right and bottom are
    // exclusive: a lone pixel at (3, 5) gives 3, 5, 4, 6.
    Rectangle ink{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.RgbAt(x, y) == 0) continue;
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                   std::max(ink.bottom, y + 1)};
        }
    }
    // Any inked pixel makes right at least 1, so 0 means that none was found and the inside-out
    // start must not be returned.
    return ink.right == 0 ? Rectangle{} : ink;
}
