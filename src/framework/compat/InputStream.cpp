/*
 * Builds block reads and skipping on the single-byte Read; resetting and positions throw unless a
 * subclass supports them.
 */
#include "framework/compat/InputStream.h"

#include "framework/compat/JSystem.h"

int InputStream::Read(const Bytes& b, int off, int len) {
    JSystem::CheckRange(off, len, b.Length());
    int count = 0;
    // The count is tested before the read, so no byte is taken from the stream without room for it
    // in b.
    for (int byte; count < len && (byte = Read()) >= 0;) b[off + count++] = static_cast<uint8_t>(byte);
    return count > 0 ? count : -1;
}

int64_t InputStream::Skip(int64_t cnt) {
    // A negative count skips nothing and gives 0.
    int64_t skipped = 0;
    while (skipped < cnt && Read() >= 0) ++skipped;
    return skipped;
}

void InputStream::Reset() {
    throw IOException(u"the stream cannot be reset");
}

int64_t InputStream::GetPosition() const {
    throw NotSupportedException(u"the stream has no position");
}

void InputStream::SetPosition(int64_t) {
    throw NotSupportedException(u"the stream has no position");
}
