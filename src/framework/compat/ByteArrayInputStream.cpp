/*
 * Serves bytes from a shared array through a position that stays between 0 and the array's length.
 */
#include "framework/compat/ByteArrayInputStream.h"

#include "framework/compat/JSystem.h"

ByteArrayInputStream::ByteArrayInputStream(Bytes data) : data_(std::move(data)) {
    // Fails at construction instead of at the first read.
    if (!data_) ThrowNullReference();
}

int ByteArrayInputStream::Read() {
    return position_ < data_.Length() ? data_[position_++] : -1;
}

int ByteArrayInputStream::Read(const Bytes& b, int off, int len) {
    JSystem::CheckRange(off, len, b.Length());
    // With 10 bytes and position 8, a request for 5 gives 2, and the next one gives -1.
    const int count = std::min(len, Available());
    if (count == 0) return -1;
    JSystem::Arraycopy(data_, position_, b, off, count);
    position_ += count;
    return count;
}

int ByteArrayInputStream::Available() {
    return data_.Length() - position_;
}

// Any position past the end reads as the end.
void ByteArrayInputStream::SetPosition(int64_t position) {
    if (position < 0) throw ArgumentOutOfRangeException(Concat(u"position ", position));
    // The minimum is taken in 64 bits, so a position beyond the int range cannot turn negative in
    // the cast.
    position_ = static_cast<int>(std::min<int64_t>(position, data_.Length()));
}
