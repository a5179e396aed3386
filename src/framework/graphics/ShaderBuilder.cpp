/*
 * Chooses a shader variant for a drawing call and writes its source. Init reads the context, image
 * and colours into plain flags, GetNameId packs them into an int, and name and source are then
 * made from that int alone. Whatever changes the source must therefore have a bit, and the bit
 * must show in the name, by which shaders are compared. The source is a name line, state lines for
 * queue, blending, depth and stencil, and a fragment program.
 */
#include "framework/graphics/ShaderBuilder.h"

#include <algorithm>
#include <unordered_map>

#include "framework/cfg/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/Image.h"
#include "framework/util/Log.h"

namespace {

using Bit = ShaderBuilder;

// Both limits stand again as literals in the fragment texts below, so a change here needs the same
// change there.
constexpr float INVISIBLE_BELOW = 0.01f;
constexpr float OPAQUE_ABOVE = 0.99f;

constexpr int BitIf(bool condition, int bit) {
    return condition ? bit : 0;
}

// Texture, add, source pass and transparent together (0x4250) give "Tavro/Texture-Add1-Trans".
// Clear bits decide the name by themselves.
String MakeName(int bits) {
    String name = u"Tavro/";
    const auto add = [&](int bit, const char16_t* part) {
        if (bits & bit) name += part;
    };
    if (bits & Bit::NAMEBIT_CLEAR) {
        name += u"Clear/";
        add(Bit::NAMEBIT_CLEAR_COLOR, u"Color");
        add(Bit::NAMEBIT_CLEAR_DEPTH, u"Depth");
        add(Bit::NAMEBIT_CLEAR_STENCIL, u"Stencil");
        return name;
    }
    add(Bit::NAMEBIT_GUI, u"GUI/");
    // Mask mode shows just as a kind of clip setting; GetNameId sets its bit in no other case.
    add(Bit::NAMEBIT_SETCLIP, bits & Bit::NAMEBIT_MASKMODE ? u"Mask/" : u"Clip/");
    add(Bit::NAMEBIT_UNTICOLOR, u"Unc/");
    add(Bit::NAMEBIT_USECLIP, u"Clipped");
    name += bits & Bit::NAMEBIT_TEXTURE ? u"Texture" : u"Shape";
    add(Bit::NAMEBIT_BLEND, u"Blend");
    add(Bit::NAMEBIT_ADD, u"-Add");
    add(Bit::NAMEBIT_SUB, u"-Sub");
    add(Bit::NAMEBIT_INDEX0, u"0");
    add(Bit::NAMEBIT_INDEX1, u"1");
    add(Bit::NAMEBIT_INDEX2, u"2");
    add(Bit::NAMEBIT_OPAQUE, u"-Opaque");
    add(Bit::NAMEBIT_TRANSPARENT, u"-Trans");
    add(Bit::NAMEBIT_ALPHATEST, u"-Alpha");
    add(Bit::NAMEBIT_OPATRANS1, u"OT1");
    add(Bit::NAMEBIT_OPATRANS2, u"OT2");
    return name;
}

std::string QueueLine(int queue) {
    return "queue " + std::to_string(queue) + "\n";
}

const char* DepthTestLine(int bits) {
    return bits & Bit::NAMEBIT_GUI ? "depthTest Off\n" : "depthTest LessEqual\n";
}

// `steps` work on the colour `c`.
std::string Fragment(const std::string& steps) {
    return "fragment\nvoid main() {\n" + steps + "    gl_FragColor = c;\n}\n";
}

std::string ClearCode(int bits) {
    // The depth test lets everything through, so that the clear does not depend on what the depth
    // buffer holds.
    std::string code = QueueLine(platform::Shader::QUEUE_GEOMETRY) + "depthTest Always\n";
    if (bits & Bit::NAMEBIT_CLEAR_DEPTH) code += "depthWrite On\n";
    if (!(bits & Bit::NAMEBIT_CLEAR_COLOR)) code += "colorWrite Off\n";
    if (bits & Bit::NAMEBIT_CLEAR_STENCIL) code += "stencil Write0\n";
    return code + Fragment("    vec4 c = color;\n");
}

// Draws into the stencil without touching colour. Nearly invisible texture pixels are discarded,
// so the clip takes on the shape of the image. USECLIP variants draw where the stencil is not 0,
// hence mask mode's 0 shuts them out.
std::string SetClipCode(int bits) {
    std::string code = QueueLine(platform::Shader::QUEUE_TRANSPARENT) + DepthTestLine(bits) + "colorWrite Off\n";
    code += bits & Bit::NAMEBIT_MASKMODE ? "stencil Write0\n" : "stencil Write1\n";
    return code + Fragment(bits & Bit::NAMEBIT_TEXTURE
                               ? "    vec4 c = texture2D(_MainTex, uv);\n    if (c.a < 0.01) discard;\n"
                               : "    vec4 c = vec4(1.0);\n");
}

int DrawingQueue(int bits) {
    if (bits & Bit::NAMEBIT_GUI) return platform::Shader::QUEUE_GEOMETRY;
    // The target is darkened before any source is added to it.
    if (bits & Bit::NAMEBIT_INDEX2) return platform::Shader::QUEUE_TRANSPARENT - 1;
    if (bits & Bit::NAMEBIT_TRANSPARENT) return platform::Shader::QUEUE_TRANSPARENT;
    return bits & Bit::NAMEBIT_ALPHATEST ? platform::Shader::QUEUE_ALPHA_TEST : platform::Shader::QUEUE_GEOMETRY;
}

// INDEX2 scales the target down by the source's alpha: at alpha 0.25 a target of 0.8 becomes 0.6.
// INDEX1 adds the source times its alpha and leaves the target whole. With SUB that product is
// taken from the target: 0.9 - 0.5 * 0.4 = 0.7.
std::string BlendLines(int bits) {
    if (bits & Bit::NAMEBIT_OPAQUE) return "";
    if (bits & Bit::NAMEBIT_INDEX2) return "blend Zero OneMinusSrcAlpha One OneMinusSrcAlpha\n";
    const std::string equation = bits & Bit::NAMEBIT_SUB ? "equation ReverseSubtract\n" : "";
    if (bits & Bit::NAMEBIT_INDEX1) return equation + "blend SrcAlpha One SrcAlpha One\n";
    if (bits & Bit::NAMEBIT_SUB) return equation + "blend SrcAlpha One One OneMinusSrcAlpha\n";
    return "blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha\n";
}

std::string DrawingSteps(int bits) {
    std::string steps = "    vec4 c = color;\n";
    if (bits & Bit::NAMEBIT_TEXTURE) {
        steps = "    vec4 c = texture2D(_MainTex, uv);\n";
        if (bits & Bit::NAMEBIT_BLEND) steps += "    c.rgb = mix(c.rgb, _BlendColor.rgb * c.a, _BlendAlpha);\n";
        // Left out for UNTICOLOR, where Init has found the colour to be white and opaque, so that
        // the product would change next to nothing.
        if (!(bits & Bit::NAMEBIT_UNTICOLOR)) steps += "    c *= color;\n";
    }
    // The two variants split an image without overlap: alpha 0.995 is kept by the first and
    // discarded by the second, and 0.99 itself falls to the second. They go before ALPHATEST,
    // since order 1 sets that bit too.
    if (bits & Bit::NAMEBIT_OPATRANS1) steps += "    if (c.a <= 0.99) discard;\n";
    else if (bits & Bit::NAMEBIT_OPATRANS2) steps += "    if (c.a > 0.99) discard;\n";
    else if (bits & Bit::NAMEBIT_ALPHATEST) steps += "    if (c.a < 0.01) discard;\n";
    return steps;
}

std::string DrawingCode(int bits) {
    std::string code = QueueLine(DrawingQueue(bits)) + BlendLines(bits) + DepthTestLine(bits);
    // Transparent drawings leave the depth buffer alone, so that they do not hide what is drawn
    // behind them later.
    if (!(bits & (Bit::NAMEBIT_GUI | Bit::NAMEBIT_TRANSPARENT))) code += "depthWrite On\n";
    if (bits & Bit::NAMEBIT_USECLIP) code += "stencil NotZero\n";
    // What these keep of a texture whose alpha is 0 or 1 is opaque, so the renderer may leave out the blending.
    const bool cutsOut = (bits & Bit::NAMEBIT_ALPHATEST) && !(bits & Bit::NAMEBIT_OPATRANS2);
    if (cutsOut && (bits & Bit::NAMEBIT_TEXTURE)) code += "cutout On\n";
    return code + Fragment(DrawingSteps(bits));
}

}  // namespace

void ShaderBuilder::Init(const Graphics& g, const Ref<Image>& img, std::span<const platform::Color> colors, float alpha,
                         bool clipRegion, int order, bool depth, bool color, bool stencil) {
    useTexture = static_cast<bool>(img);
    renderSrcAlpha = g.renderSrcRatio_;
    renderDstAlpha = g.renderDstRatio_;
    // Replacing overrides the operator but not the ratios, which OperatorBits ignores for OP_REPL.
    renderOperator = g.renderIsReplace_ ? Graphics::OP_REPL : g.renderOperator_;
    isGUI = g.IsRenderGUIMode();
    clearDepth = depth;
    clearColor = color;
    clearStencil = stencil;

    setClip = clipRegion || g.setFigureClip_;
    useClip = g.clipEnable_;
    maskMode = g.setFigureClip_ && g.isFigureClipMask_;
    // A clip-setting variant writes no colour, so blending and tint are dropped for it here.
    useBlendColor = !setClip && g.blendMode_ == Graphics::BLEND_COLOR;
    const auto isWhite = [](const platform::Color& c) { return c.r >= 1 && c.g >= 1 && c.b >= 1; };
    untiColor = !setClip && useTexture && g.renderIsReplace_ && alpha >= OPAQUE_ABOVE &&
                g.blendMode_ == Graphics::BLEND_NONE && std::ranges::all_of(colors, isWhite);

    opaTransOrder = order;
    // Each later rule overrides the earlier ones: first the image's own type, or -1 for a shape,
    // then the order, then the operator, last the alpha. An opaque image drawn at alpha 0.5 ends
    // as TRANSPARENT. At 0.001 it becomes ALPHATEST, so that its pixels are discarded instead of
    // painted solid.
    alphaType = img ? img->GetAlphaType() : -1;
    if (order == 1) alphaType = Image::ALPHATYPE_ALPHATEST;
    if (order == 2 || renderOperator != Graphics::OP_REPL) alphaType = Image::ALPHATYPE_TRANSPARENT;
    if (alpha < INVISIBLE_BELOW) {
        if (alphaType == Image::ALPHATYPE_OPAQUE) alphaType = Image::ALPHATYPE_ALPHATEST;
    } else if (alpha <= OPAQUE_ABOVE) {
        alphaType = Image::ALPHATYPE_TRANSPARENT;
    }
}

// Leaves out flags that do not matter to the variant, so that states which draw alike share one
// shader. Clearing ignores everything else, and clip setting keeps just GUI, texture and mask
// mode. GUI variants return before the alpha bits, though OperatorBits may still have given them
// OPAQUE.
int ShaderBuilder::GetNameId() const {
    const int clearBits = BitIf(clearDepth, NAMEBIT_CLEAR_DEPTH) | BitIf(clearColor, NAMEBIT_CLEAR_COLOR) |
                          BitIf(clearStencil, NAMEBIT_CLEAR_STENCIL);
    if (clearBits != 0) return clearBits;

    int bits = BitIf(isGUI, NAMEBIT_GUI) | BitIf(useTexture, NAMEBIT_TEXTURE);
    if (setClip) return bits | NAMEBIT_SETCLIP | BitIf(maskMode, NAMEBIT_MASKMODE);

    bits |= BitIf(useClip, NAMEBIT_USECLIP) | BitIf(useBlendColor, NAMEBIT_BLEND) |
            BitIf(untiColor, NAMEBIT_UNTICOLOR) | OperatorBits();
    if (isGUI) return bits;
    return bits | BitIf(alphaType == Image::ALPHATYPE_TRANSPARENT, NAMEBIT_TRANSPARENT) |
           BitIf(alphaType == Image::ALPHATYPE_ALPHATEST, NAMEBIT_ALPHATEST) |
           BitIf(opaTransOrder == 1, NAMEBIT_OPATRANS1) | BitIf(opaTransOrder == 2, NAMEBIT_OPATRANS2);
}

// For OP_ADD, the ratios 128 and 127 sum to 255 and give INDEX0, 255 and 255 give INDEX1, and 0
// with 128 gives INDEX2. OP_SUB tells its passes apart by the source ratio instead.
int ShaderBuilder::OperatorBits() const {
    const auto variant = [this](bool isSourcePass) {
        return renderSrcAlpha + renderDstAlpha == 255 ? NAMEBIT_INDEX0 : isSourcePass ? NAMEBIT_INDEX1 : NAMEBIT_INDEX2;
    };
    switch (renderOperator) {
        case Graphics::OP_SUB: return NAMEBIT_SUB | variant(renderSrcAlpha >= 1);
        case Graphics::OP_ADD: return NAMEBIT_ADD | variant(renderDstAlpha == 255);
        default: return BitIf(alphaType == Image::ALPHATYPE_OPAQUE, NAMEBIT_OPAQUE);
    }
}

const String& ShaderBuilder::GetName(int nameBits) {
    // Never freed, so names remain usable while other statics are torn down. Growth of an
    // unordered_map does not move its elements, so references already returned stay valid.
    static auto& nameCache = *new std::unordered_map<int, String>;
    String& name = nameCache[nameBits];
    if (name.IsEmpty()) name = MakeName(nameBits);
    return name;
}

std::string ShaderBuilder::GetCode(int nameId) {
    const std::string header = "name " + GetName(nameId).ToUtf8() + "\n";
    if (nameId & NAMEBIT_CLEAR) return header + ClearCode(nameId);
    return header + (nameId & NAMEBIT_SETCLIP ? SetClipCode(nameId) : DrawingCode(nameId));
}

// Makes a new shader on each call; looking for an existing one first is up to the caller.
Ref<platform::Shader> ShaderBuilder::ToShader() const {
    if (Config::PRINT) Log::Info(Concat(u"ｼｪｰﾀﾞｰのﾗﾝﾀｲﾑ生成:", GetName()));
    return New<platform::Shader>(GetCode());
}
