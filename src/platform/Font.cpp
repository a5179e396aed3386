/*
 * Turns UTF-16 text into measured widths, placed glyph keys and finally pixels, using fontconfig
 * to rank the installed faces and FreeType to read them. Measure and Layout walk the text by code
 * point and add up advances in 1/65536 of an em, scaling to pixels at the end so that rounding
 * does not build up. Layout packs character, size, style and pixel phase into a key, and Rasterize
 * needs nothing but that key to draw the glyph. All three share the character table in Faces,
 * which fills itself on first use, even while measuring.
 */
#include "platform/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace platform {
namespace {

constexpr const char* DEFAULT_FAMILY = "VL PGothic";

// Advances are fractions of the em, never whole pixels, so that a text has the same shape in every window.
constexpr int64_t EM = 1 << 16;
// Used both for the advance and for the outline; the two must agree or bold letters would crowd or
// drift apart.
constexpr int64_t BOLD_GAIN = EM / 24;
// The game outlines text with copies a twelfth of an em away. Strokes thinner than that would leave gaps between them.
constexpr int64_t STROKE_GAIN = EM / 48;
// The shift to the right for each unit of height: a point 10 pixels above the baseline moves by 2.
constexpr FT_Fixed ITALIC_SLANT = EM / 5;
constexpr float BASELINE = 0.88f;
constexpr float LINE_STEP = 1.15f;

// Pen positions within one pixel that get a picture of their own; they keep small text evenly spaced.
constexpr int PHASES = 4;
// A tag in a downloaded text can ask for any size. Larger text takes up its room but has no ink.
constexpr int LARGEST_SIZE = 1023;

// The packed fields must not overlap: size has 16 bits, style and phase 8 each. 'A' (0x41) at size
// 16, bold, phase 2 packs to 0x4100100102.
struct GlyphRequest {
    char32_t code;
    int size;
    FontStyle style;
    int phase;

    GlyphKey Pack() const { return GlyphKey(code) << 32 | GlyphKey(size) << 16 | GlyphKey(style) << 8 | phase; }
    static GlyphRequest Unpack(GlyphKey key) {
        return {char32_t(key >> 32), int(key >> 16 & 0xFFFF), FontStyle(key >> 8 & 0xFF), int(key & 0xFF)};
    }
};

// Removes one code point from the front of a text that must not be empty. The pair D83D DE00 gives
// 0x10000 + 0xF600 = 0x1F600; a surrogate without its partner comes back as it is.
char32_t TakeCharacter(std::u16string_view& text) {
    const char32_t first = text.front();
    text.remove_prefix(1);
    if ((first & 0xFC00) != 0xD800 || text.empty() || (text.front() & 0xFC00) != 0xDC00) return first;
    const char32_t second = text.front();
    text.remove_prefix(1);
    return 0x10000 + ((first & 0x3FF) << 10 | (second & 0x3FF));
}

// False for the space and all control characters, tab and line feed included. Wider blanks such as
// U+3000 pass, and simply rasterise to nothing.
bool HasInk(char32_t code) {
    return code > U' ';
}

GlyphBitmap CopyBitmap(const FT_GlyphSlotRec& slot) {
    const FT_Bitmap& source = slot.bitmap;
    // FreeType counts bitmap_top upwards from the baseline, hence the change of sign.
    GlyphBitmap bitmap{slot.bitmap_left, -slot.bitmap_top, int(source.width), int(source.rows), {}};
    bitmap.coverage.reserve(size_t{source.width} * source.rows);
    for (int y = 0; y < bitmap.height; ++y) {
        // Rows lie `pitch` bytes apart, which can be more than the width; copying row by row
        // leaves the padding out.
        const uint8_t* row = source.buffer + ptrdiff_t{y} * source.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), row, row + bitmap.width);
    }
    return bitmap;
}

}  // namespace

// The system's faces in the order of their likeness to one family. Each is opened when a character first needs it.
class Font::Faces {
public:
    // A null face marks an entry that has not been looked up yet.
    struct Character {
        FT_Face face = nullptr;
        FT_UInt index = 0;
        int64_t advance = 0;
    };

    explicit Faces(const char* family) : name(family), candidates_(SortByLikeness(family), FcFontSetDestroy) {
        if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType could not be started.");
        // Stops at the first candidate that opens, which becomes the main face. A null set skips
        // the loop and ends in the throw below, so later methods can rely on both candidates_ and
        // main_.
        for (int i = 0; candidates_ && i < candidates_->nfont && !main_; ++i) {
            main_ = Open(i);
            path = PathOf(i);
        }
        if (!main_) {
            // The destructor does not run when a constructor throws, so the library is released
            // here.
            FT_Done_FreeType(library_);
            throw std::runtime_error("No font was found. Install the package fonts-vlgothic.");
        }
    }
    ~Faces() { FT_Done_FreeType(library_); }

    // LookUp returns a face for every code, so each character is looked up once. The reference
    // stays valid, as neither the array nor the map moves its elements when others are added.
    const Character& Find(char32_t code) {
        Character& character = code < latin_.size() ? latin_[code] : others_[code];
        if (!character.face) character = LookUp(code);
        return character;
    }

    int64_t Advance(char32_t code, FontStyle style) {
        const int64_t advance = Find(code).advance;
        // A mark without width must stay so in bold, or it would push the next character away.
        return style == FontStyle::Bold && advance > 0 ? advance + BOLD_GAIN : advance;
    }

    std::string name;
    std::string path;

private:
    static FcFontSet* SortByLikeness(const char* family) {
        const std::unique_ptr<FcPattern, void (*)(FcPattern*)> pattern(FcPatternCreate(), FcPatternDestroy);
        for (const char* choice : {family, "sans-serif"}) {
            // The generic family comes second, as a fallback where the wanted one is not
            // installed.
            FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(choice));
        }
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result;
        // FcTrue drops faces that add no characters to those ranked before them.
        return FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result);
    }

    std::string PathOf(int candidate) const {
        FcChar8* file = nullptr;
        FcPatternGetString(candidates_->fonts[candidate], FC_FILE, 0, &file);
        return file ? reinterpret_cast<const char*>(file) : "";
    }

    bool Covers(int candidate, char32_t code) const {
        FcCharSet* covered = nullptr;
        FcPatternGetCharSet(candidates_->fonts[candidate], FC_CHARSET, 0, &covered);
        return covered && FcCharSetHasChar(covered, code);
    }

    // Null for a face that cannot be read or has no outlines.
    FT_Face Open(int candidate) {
        // The null goes in first, so a face that failed to open is remembered and not tried again.
        const auto [entry, isNew] = opened_.try_emplace(candidate, nullptr);
        if (!isNew) return entry->second;
        int index = 0;
        FcPatternGetInteger(candidates_->fonts[candidate], FC_INDEX, 0, &index);
        FT_Face face = nullptr;
        if (FT_New_Face(library_, PathOf(candidate).c_str(), index, &face) == 0 && FT_IS_SCALABLE(face)) {
            entry->second = face;
        }
        return entry->second;
    }

    static Character Describe(FT_Face face, FT_UInt index) {
        FT_Fixed units = 0;
        FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &units);
        // Font units become fractions of the em: 512 units in a face of 1024 to the em give 32768,
        // half an em.
        return {face, index, units * EM / face->units_per_EM};
    }

    Character LookUp(char32_t code) {
        // Glyph 0 is a mere filler here, because Layout never places a character without ink.
        if (code == U' ' || code == U'\t') return {main_, 0, Find(U'.').advance};
        if (code < U' ') return {main_, 0, 0};
        if (const FT_UInt index = FT_Get_Char_Index(main_, code)) return Describe(main_, index);
        // The coverage comes from fontconfig's pattern, so a file is opened just when it is likely
        // to help.
        for (int i = 0; i < candidates_->nfont; ++i) {
            const FT_Face face = Covers(i, code) ? Open(i) : nullptr;
            if (face) return Describe(face, FT_Get_Char_Index(face, code));
        }
        // Glyph 0 is the face's sign for a missing character; it gets at least half an em so that
        // it stays visible as a gap or box.
        Character missing = Describe(main_, 0);
        missing.advance = std::max(missing.advance, EM / 2);
        return missing;
    }

    std::unique_ptr<FcFontSet, void (*)(FcFontSet*)> candidates_;
    FT_Library library_ = nullptr;  // owns the faces
    FT_Face main_ = nullptr;
    std::map<int, FT_Face> opened_;
    std::array<Character, 256> latin_;
    std::unordered_map<char32_t, Character> others_;
};

Font::Font(const char* family) : faces_(std::make_unique<Faces>(family)) {}

Font::~Font() = default;

Font* Font::Load(std::string_view path) {
    if (path != "Fonts/default") return nullptr;
    // Built by the first call with the right path. If the constructor throws, the next such call
    // tries again.
    static Font* const font = new Font(DEFAULT_FAMILY);
    return font;
}

const std::string& Font::Name() const {
    return faces_->name;
}

const std::string& Font::FilePath() const {
    return faces_->path;
}

float Font::Measure(std::u16string_view text, int size, FontStyle style) {
    if (size <= 0) return 0;
    int64_t widest = 0;
    int64_t pen = 0;
    while (!text.empty()) {
        const char32_t code = TakeCharacter(text);
        // A line feed returns the pen to 0, while `widest` keeps the longest line so far. Three
        // advances of half an em at size 20 give 98304 * 20 / 65536 = 30 pixels.
        pen = code == U'\n' ? 0 : pen + faces_->Advance(code, style);
        widest = std::max(widest, pen);
    }
    return static_cast<float>(static_cast<double>(widest) * size / EM);
}

void Font::Layout(std::u16string_view text, int size, FontStyle style, std::vector<PlacedGlyph>& glyphs) {
    glyphs.clear();
    // The upper limit also keeps the size within its 16 bits of the key. Measure has no such
    // limit.
    if (size <= 0 || size > LARGEST_SIZE) return;
    const auto pixels = [size](float ems) { return static_cast<int>(std::lround(ems * static_cast<float>(size))); };
    int baseline = pixels(BASELINE);
    int64_t pen = 0;
    while (!text.empty()) {
        const char32_t code = TakeCharacter(text);
        if (HasInk(code)) {
            // Rounds the pen to the nearest quarter pixel. Half an em at size 21 is 10.5 pixels,
            // or 42 steps: x is 10 and the phase 2.
            const int64_t steps = (pen * size * PHASES + EM / 2) / EM;
            const GlyphRequest request{code, size, style, static_cast<int>(steps % PHASES)};
            glyphs.push_back({request.Pack(), static_cast<int>(steps / PHASES), baseline});
        }
        pen += faces_->Advance(code, style);
        if (code == U'\n') {
            pen = 0;
            baseline += pixels(LINE_STEP);
        }
    }
}

// Sets the size of a face that other characters share and draws in its single glyph slot, so each
// call sets everything anew and copies the result out. Any failure gives an empty bitmap.
GlyphBitmap Font::Rasterize(GlyphKey key) {
    const GlyphRequest request = GlyphRequest::Unpack(key);
    const Faces::Character& character = faces_->Find(request.code);
    const FT_Face face = character.face;
    // Light hinting sharpens horizontal strokes and leaves the widths alone.
    if (FT_Set_Pixel_Sizes(face, 0, request.size) != 0 ||
        FT_Load_Glyph(face, character.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return {};
    }

    constexpr int PIXEL = 64;
    FT_Outline& outline = face->glyph->outline;
    // From fractions of the em to the 1/64 pixels of an outline: half an em at size 48 gives 1536,
    // which is 24 pixels.
    const auto scaled = [&](int64_t ems) { return int64_t{request.size} * PIXEL * ems / EM; };
    const int64_t widthGain = STROKE_GAIN + (request.style == FontStyle::Bold ? BOLD_GAIN : 0);
    // Every style is thickened by the stroke gain; bold adds its own gain to the width alone.
    FT_Outline_EmboldenXY(&outline, scaled(widthGain), scaled(STROKE_GAIN));
    if (request.style == FontStyle::Italic) {
        const FT_Matrix slant{EM, ITALIC_SLANT, 0, EM};
        FT_Outline_Transform(&outline, &slant);
    }
    // Emboldening grows the outline to the right, so half the stroke gain is taken back to centre
    // it. The bold gain stays on the right, where Advance has made room. Phase 2 adds 32, half a
    // pixel.
    FT_Outline_Translate(&outline, request.phase * PIXEL / PHASES - scaled(STROKE_GAIN) / 2, 0);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0) return {};
    return CopyBitmap(*face->glyph);
}

}  // namespace platform
