/*
 * Writes a range byte by byte through Write(int), once the whole range is checked.
 */
#include "framework/compat/OutputStream.h"

#include "framework/compat/JSystem.h"

void OutputStream::Write(const Bytes& b, int offset, int len) {
    JSystem::CheckRange(offset, len, b.Length());
    for (int i = 0; i < len; ++i) Write(b[offset + i]);
}
