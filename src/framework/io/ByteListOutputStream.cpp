/*
 * Appends bytes to a list of fixed-size chunks, stepping to a new chunk when one is full, and
 * copies a written range out into one array.
 */
#include "framework/io/ByteListOutputStream.h"

#include <algorithm>

#include "framework/compat/JSystem.h"

void ByteListOutputStream::_init(int listNum) {
    list_.Clear();
    for (int i = 0; i < listNum; ++i) _expand();
    count_ = clst_ = cidx_ = 0;
}

void ByteListOutputStream::MakeRoom() {
    // A full chunk is left as it is until the next byte arrives, so no empty chunk is added after
    // an exact fit.
    if (cidx_ < CHUNK_SIZE) return;
    cidx_ = 0;
    if (++clst_ == list_.Size()) _expand();
}

void ByteListOutputStream::Write(int b) {
    MakeRoom();
    list_[clst_][cidx_] = static_cast<uint8_t>(b);
    ++cidx_;
    ++count_;
}

void ByteListOutputStream::Write(const Bytes& b, int off, int len) {
    while (len > 0) {
        MakeRoom();
        const int part = std::min(len, CHUNK_SIZE - cidx_);
        JSystem::Arraycopy(b, off, list_[clst_], cidx_, part);
        cidx_ += part;
        count_ += part;
        off += part;
        len -= part;
    }
}

Bytes ByteListOutputStream::ToByteArray(int index, int length, Bytes dst) const {
    if (!dst) dst = Bytes(length);
    // Index 300 starts in chunk 1 at 44; a length of 300 then takes 212 bytes there and 88 from
    // chunk 2.
    int offset = index % CHUNK_SIZE;
    for (int chunk = index / CHUNK_SIZE, copied = 0; chunk < list_.Size() && copied < length; ++chunk) {
        const int part = std::min(length - copied, CHUNK_SIZE - offset);
        JSystem::Arraycopy(list_[chunk], offset, dst, copied, part);
        copied += part;
        offset = 0;
    }
    return dst;
}
