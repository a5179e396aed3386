// Arrays and scripts as counted blocks of bytes.
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/util/StreamUtil.h"
#include "game/main/AppData.h"

namespace {

// Passed as size, it makes ReadCounted take the array length from the stream.
constexpr int STORED_COUNT = -1;

// Writes the length first and then the values, the layout ReadCounted expects.
template <class T>
void WriteCounted(OutputStream& os, ArrayView<T> values, void (*write)(OutputStream&, T)) {
    StreamUtil::WriteInt(os, values.Length());
    for (const T value : values) write(os, value);
}

template <class T>
Array<T> ReadCounted(InputStream& stream, int size, T (*read)(InputStream&)) {
    const int count = StreamUtil::ReadInt(stream);
    const Array<T> values(size == STORED_COUNT ? count : size);
    // Both limits matter. With size 3 and a stored count of 5, three values are read and two stay
    // unread in the stream; with a stored count of 2, the third element is not assigned here.
    for (int i = 0; i < count && i < values.Length(); ++i) values[i] = read(stream);
    return values;
}

}  // namespace

Bytes AppData::BooleanToByteArray(ArrayView<bool> bools) {
    ByteArrayOutputStream os;
    WriteCounted(os, bools, StreamUtil::WriteBoolean);
    return os.ToByteArray();
}

Array<bool> AppData::SbyteArrayToBoolean(const Bytes& src, int size) {
    ByteArrayInputStream stream(src);
    return ReadCounted(stream, size, StreamUtil::ReadBoolean);
}

Bytes AppData::IntToByteArray(ArrayView<int> ints) {
    ByteArrayOutputStream os;
    WriteCounted(os, ints, StreamUtil::WriteInt);
    return os.ToByteArray();
}

Array<int> AppData::SbyteArrayToInt(const Bytes& src, int size) {
    ByteArrayInputStream stream(src);
    return ReadCounted(stream, size, StreamUtil::ReadInt);
}

// The number of scripts comes first, then one counted block per script: {{1, 2}, {3}} is written
// as 2, 2, 1, 2, 1, 3.
void AppData::SerializeScripts(OutputStream& os, const Vector<Array<int>>& scripts) {
    StreamUtil::WriteInt(os, scripts.Size());
    for (const Array<int>& line : scripts) WriteCounted<int>(os, line, StreamUtil::WriteInt);
}

Vector<Array<int>> AppData::DeserializeScripts(InputStream& stream) {
    Vector<Array<int>> scripts;
    // The count is read once, when the loop starts. Zero or a negative count gives an empty list.
    for (int left = StreamUtil::ReadInt(stream); left > 0; --left) {
        // Using the stored count consumes the whole block, which leaves the stream at the start of
        // the next script.
        scripts.AddElement(ReadCounted(stream, STORED_COUNT, StreamUtil::ReadInt));
    }
    return scripts;
}
