/*
 * Appends written bytes to a growing buffer and hands out copies, so later writes do not change an
 * array already returned.
 */
#include "framework/compat/ByteArrayOutputStream.h"

#include "framework/compat/JString.h"
#include "framework/compat/JSystem.h"

void ByteArrayOutputStream::Write(const Bytes& b, int offset, int len) {
    // Comes first, because the pointer arithmetic below checks nothing.
    JSystem::CheckRange(offset, len, b.Length());
    bytes_.insert(bytes_.end(), b.begin() + offset, b.begin() + offset + len);
}

Bytes ByteArrayOutputStream::ToByteArray() const {
    return Bytes::CopyOf(bytes_);
}

String ByteArrayOutputStream::ToString() const {
    return JString::New(ToByteArray());
}
