/*
 * Builds a number from its highest byte down: the bytes 1 and 2 give 1 * 256 + 2 = 258.
 */
#include "framework/compat/DataInputStream.h"

uint32_t DataInputStream::ReadNumber(int width) {
    uint32_t number = 0;
    for (int i = 0; i < width; ++i) {
        const int byte = Read();
        // The bytes read before the end stay consumed.
        if (byte < 0) throw EndOfStreamException(u"the stream ends within a number");
        number = number << 8 | static_cast<uint32_t>(byte);
    }
    return number;
}
