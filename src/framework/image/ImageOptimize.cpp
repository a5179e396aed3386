// The ".opt" tables, which describe a picture as trimmed pieces: block by block, or sprite by sprite.
#include <algorithm>
#include <utility>

#include "framework/compat/ByteArrayInputStream.h"
#include "framework/image/Image.h"
#include "framework/util/StreamUtil.h"

namespace {

constexpr int SPRITE_FORM = 0xFF;     // in place of the block width
constexpr int ESCAPED_SPRITE = 0xFF;  // in place of u; the next byte is an index into optimizeSebEx_
constexpr int BYTE_TABLE = 0;
constexpr int SHORT_TABLE = 1;

// An access code is the index of a piece, with the top bit set for the table of shorts. All bits set mean no piece.
constexpr int NO_PIECE = -1;
constexpr int BYTE_CODE_INDEX = 0x7F;
constexpr int SHORT_CODE_INDEX = 0x7FFF;

int ReadUnsignedByte(InputStream& stream) {
    return StreamUtil::ReadByte(stream) & 0xFF;
}

int ReadCount(InputStream& stream) {
    const int count = StreamUtil::ReadByte(stream);
    if (count < 0) ThrowNegativeLength(count);
    return count;
}

template <class T>
Array<T> ArrayOrNull(const std::vector<int>& values) {
    return values.empty() ? nullptr : Array<T>::CopyOf(values);
}

// Gathers the pieces of a file, so that a damaged one changes nothing in the image.
class PieceReader {
public:
    explicit PieceReader(InputStream& stream) : stream_(stream) {}

    // The pieces of the next block or sprite.
    void ReadCell(int count) {
        std::vector<Place>& cell = cells_.emplace_back();
        for (int i = 0; i < count; ++i) cell.push_back(ReadPiece());
        passes_ = std::max(passes_, count);
    }

    void StoreIn(Image& image) const {
        const bool smallCodes = greatestIndex_ < BYTE_CODE_INDEX;
        image.optimizeAccess_ = smallCodes ? AccessTable<int8_t>(BYTE_CODE_INDEX) : nullptr;
        image.optimizeAccessL_ = smallCodes ? nullptr : AccessTable<int16_t>(SHORT_CODE_INDEX);
        image.optimize_ = ArrayOrNull<int8_t>(values_[BYTE_TABLE]);
        image.optimizeEx_ = ArrayOrNull<int16_t>(values_[SHORT_TABLE]);
        image.optimizePass_ = passes_;
    }

private:
    struct Place {
        int table = BYTE_TABLE;
        int index = 0;
    };

    Place ReadPiece() {
        Image::Piece piece;
        for (int& value : piece) value = StreamUtil::ReadShort(stream_);
        const bool fitsBytes = std::in_range<int8_t>(piece[Image::OPT_REF]) &&
                               std::all_of(piece.begin() + Image::OPT_X, piece.end(), std::in_range<uint8_t, int>);
        const int table = fitsBytes ? BYTE_TABLE : SHORT_TABLE;
        const int index = static_cast<int>(values_[table].size()) / Image::OPT_END;
        if (index >= SHORT_CODE_INDEX) throw OverflowException(u"the optimisation table has too many pieces");
        values_[table].insert(values_[table].end(), piece.begin(), piece.end());
        greatestIndex_ = std::max(greatestIndex_, index);
        return {table, index};
    }

    template <class Code>
    Array<Code> AccessTable(int indexMask) const {
        std::vector<int> codes;
        for (const std::vector<Place>& cell : cells_) {
            for (const Place& place : cell)
                codes.push_back(place.index | (place.table == SHORT_TABLE ? ~indexMask : 0));
            codes.insert(codes.end(), passes_ - cell.size(), NO_PIECE);
        }
        return Array<Code>::CopyOf(codes);
    }

    InputStream& stream_;
    std::vector<std::vector<Place>> cells_;
    FixedArray<std::vector<int>, 2> values_;  // by table
    int passes_ = 1;
    int greatestIndex_ = 0;
};

void ReadSpriteForm(InputStream& stream, Image& image) {
    PieceReader pieces(stream);
    std::vector<int> rectangles;
    std::vector<int> escaped;
    for (int left = ReadCount(stream); left > 0; --left) {
        const int count = ReadCount(stream);
        FixedArray<int, Image::OPTSEB_END> rectangle;
        for (int& value : rectangle) value = ReadUnsignedByte(stream);
        if (rectangle[Image::OPTSEB_U] == ESCAPED_SPRITE) {
            const int index = static_cast<int>(escaped.size()) / Image::OPTSEB_END;
            escaped.insert(escaped.end(), rectangle.begin(), rectangle.end());
            rectangle = {ESCAPED_SPRITE, index, 0, 0};
        }
        rectangles.insert(rectangles.end(), rectangle.begin(), rectangle.end());
        pieces.ReadCell(count);
    }

    pieces.StoreIn(image);
    image.optimizeSeb_ = Array<int8_t>::CopyOf(rectangles);
    image.optimizeSebEx_ = ArrayOrNull<int16_t>(escaped);
    image.optimizeBlockWidth_ = image.optimizeBlockHeight_ = -1;
    image.optimizeWidthNum_ = image.optimizeHeightNum_ = 0;
}

void ReadBlockForm(InputStream& stream, int blockWidth, Image& image) {
    const int blockHeight = ReadUnsignedByte(stream);
    const int columns = ReadCount(stream);
    const int rows = ReadCount(stream);
    PieceReader pieces(stream);
    for (int block = 0; block < columns * rows; ++block) pieces.ReadCell(ReadCount(stream));

    pieces.StoreIn(image);
    image.optimizeSeb_ = nullptr;
    image.optimizeSebEx_ = nullptr;
    image.optimizeBlockWidth_ = static_cast<int16_t>(blockWidth);
    image.optimizeBlockHeight_ = static_cast<int16_t>(blockHeight);
    image.optimizeWidthNum_ = columns;
    image.optimizeHeightNum_ = rows;
}

}  // namespace

void Image::LoadOptimize(const Bytes& data, const Array<Ref<Image>>& images) {
    if (!data) return;
    ByteArrayInputStream stream(data);
    LoadOptimize(stream, images);
}

void Image::LoadOptimize(InputStream& stream, const Array<Ref<Image>>& images) {
    const int first = ReadUnsignedByte(stream);
    if (first == SPRITE_FORM) ReadSpriteForm(stream, *this);
    else ReadBlockForm(stream, first, *this);
    images_ = images;
}

std::optional<Image::Piece> Image::GetOptimize(int bx, int by, int passIndex) const {
    const int slot = passIndex + optimizePass_ * (bx + by * optimizeWidthNum_);
    return optimizeAccess_ ? GetOptimize(optimizeAccess_[slot]) : GetOptimize(optimizeAccessL_[slot]);
}

std::optional<Image::Piece> Image::GetOptimize(int8_t access) const {
    if (access == NO_PIECE) return std::nullopt;
    return GetOptimize(access < 0 ? SHORT_TABLE : BYTE_TABLE, access & BYTE_CODE_INDEX);
}

std::optional<Image::Piece> Image::GetOptimize(int16_t access) const {
    if (access == NO_PIECE) return std::nullopt;
    return GetOptimize(access < 0 ? SHORT_TABLE : BYTE_TABLE, access & SHORT_CODE_INDEX);
}

Image::Piece Image::GetOptimize(int type, int index) const {
    Piece piece;
    for (int field = 0; field < OPT_END; ++field) {
        const int at = index * OPT_END + field;
        if (type != BYTE_TABLE) piece[field] = optimizeEx_[at];
        else piece[field] = field == OPT_REF ? optimize_[at] : optimize_[at] & 0xFF;
    }
    return piece;
}

FixedArray<int, Image::OPTSEB_END> Image::GetOptimizeSeb(int index) const {
    FixedArray<int, OPTSEB_END> rectangle;
    for (int field = 0; field < OPTSEB_END; ++field) rectangle[field] = optimizeSeb_[index * OPTSEB_END + field] & 0xFF;
    if (rectangle[OPTSEB_U] != ESCAPED_SPRITE) return rectangle;

    const int escaped = rectangle[OPTSEB_V];
    for (int field = 0; field < OPTSEB_END; ++field) rectangle[field] = optimizeSebEx_[escaped * OPTSEB_END + field];
    return rectangle;
}
