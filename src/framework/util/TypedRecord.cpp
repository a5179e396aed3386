/*
 * Reads and writes the frame of a record, while the derived class handles the items through Read,
 * Write and Size. A Read that loads an inner record enters Load again, and NestingGuard counts
 * that level.
 */
#include "framework/util/TypedRecord.h"

#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/util/StreamUtil.h"

namespace {

// Counts the records being loaded within one another, so that a crafted file cannot exhaust the stack.
class NestingGuard {
public:
    NestingGuard() {
        // The check precedes the increment because a constructor that throws gets no destructor
        // call. Level 64 still loads; the next one throws.
        if (depth_ >= MAX_DEPTH) throw FormatException(u"records are nested too deeply");
        ++depth_;
    }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    static constexpr int MAX_DEPTH = 64;
    // Each thread counts its own nesting, so parallel loads do not add up.
    static inline thread_local int depth_ = 0;
};

}  // namespace

void TypedRecord::Load(const Bytes& data) {
    ByteArrayInputStream stream(data);
    Load(stream);
}

void TypedRecord::Load(InputStream& stream) {
    const NestingGuard nesting;
    const int sections = StreamUtil::ReadInt(stream);
    for (int i = 0; i < sections; ++i) {
        const int type = StreamUtil::ReadInt(stream);
        const int size = StreamUtil::ReadInt(stream);
        // The header gives no length in bytes, so Read must consume exactly this section's items
        // or the next header is misread.
        Read(stream, type, size, nullptr);
    }
}

Bytes TypedRecord::ToByteArray() const {
    ByteArrayOutputStream os;
    ToByteArray(os);
    return os.ToByteArray();
}

void TypedRecord::ToByteArray(OutputStream& os) const {
    StreamUtil::WriteInt(os, GetTypeNum());
    for (int type = 0; type < GetTypeNum(); ++type) {
        StreamUtil::WriteInt(os, type);
        // This count must match what Write puts out next.
        StreamUtil::WriteInt(os, Size(type));
        Write(os, type);
    }
}
