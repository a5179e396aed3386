/*
 * Declares the builder that decides which shader a drawing call needs. Init fills the public
 * fields, GetNameId packs them into one int, and the static functions work from that int, so a
 * shader can be looked up by name before any source is written.
 */
#pragma once

#include <span>
#include <string>

#include "framework/compat/Types.h"
#include "platform/Shader.h"

class Graphics;
class Image;

// Turns a context's render state into the bits, the name and the source text of one shader variant.
class ShaderBuilder {
public:
    static constexpr int NAMEBIT_GUI = 0x1;
    static constexpr int NAMEBIT_SETCLIP = 0x2;   // writes the stencil in place of colour
    static constexpr int NAMEBIT_USECLIP = 0x4;   // draws only where the stencil is not 0
    static constexpr int NAMEBIT_MASKMODE = 0x8;  // SETCLIP writes 0 in place of 1
    static constexpr int NAMEBIT_TEXTURE = 0x10;
    static constexpr int NAMEBIT_BLEND = 0x20;
    static constexpr int NAMEBIT_ADD = 0x40;
    static constexpr int NAMEBIT_SUB = 0x80;
    // At most one of OPAQUE, TRANSPARENT and ALPHATEST is set, as they stem from the one
    // alphaType; a shape that replaces at full alpha has none.
    static constexpr int NAMEBIT_OPAQUE = 0x100;
    static constexpr int NAMEBIT_TRANSPARENT = 0x200;
    static constexpr int NAMEBIT_ALPHATEST = 0x400;
    // Keeps the pixels with alpha above 0.99; OPATRANS2 keeps the rest.
    static constexpr int NAMEBIT_OPATRANS1 = 0x800;
    static constexpr int NAMEBIT_OPATRANS2 = 0x1000;
    static constexpr int NAMEBIT_INDEX0 = 0x2000;  // the ratios sum to 255
    static constexpr int NAMEBIT_INDEX1 = 0x4000;  // a source pass
    static constexpr int NAMEBIT_INDEX2 = 0x8000;  // a destination pass
    // The texture is drawn without being multiplied by the colour.
    static constexpr int NAMEBIT_UNTICOLOR = 0x10000;
    static constexpr int NAMEBIT_CLEAR_COLOR = 0x20000;
    static constexpr int NAMEBIT_CLEAR_DEPTH = 0x40000;
    static constexpr int NAMEBIT_CLEAR_STENCIL = 0x80000;
    // The three bits above together, to test whether a variant clears at all.
    static constexpr int NAMEBIT_CLEAR = 0xE0000;

    void Init(const Graphics& g, const Ref<Image>& img, std::span<const platform::Color> colors, float alpha,
              bool clipRegion, int order, bool depth, bool color, bool stencil);

    int GetNameId() const;
    const String& GetName() const { return GetName(GetNameId()); }
    static const String& GetName(int nameBits);
    std::string GetCode() const { return GetCode(GetNameId()); }
    static std::string GetCode(int nameId);
    Ref<platform::Shader> ToShader() const;

    // Equality goes by name, not by field: under OP_ADD, ratios of 100 and 155 equal ratios of 200
    // and 55.
    bool operator==(const ShaderBuilder& other) const { return GetName() == other.GetName(); }
    bool operator==(const platform::Shader& shader) const { return GetName().ToUtf8() == shader.Name(); }
    bool operator==(const String& name) const { return GetName() == name; }

    bool setClip = false;
    bool useClip = false;
    bool maskMode = false;
    bool useTexture = false;
    bool useBlendColor = false;
    int renderOperator = 0;
    int renderSrcAlpha = 255;
    int renderDstAlpha = 0;
    bool isGUI = false;
    // -1 when there is no image and nothing else settles it.
    int alphaType = -1;
    int opaTransOrder = -1;
    bool untiColor = false;
    // If one of these three is set, GetNameId ignores the other fields.
    bool clearDepth = false;
    bool clearColor = false;
    bool clearStencil = false;

private:
    int OperatorBits() const;
};
