#pragma once

#include <algorithm>

#include "framework/compat/Types.h"

// The wall clock, array copying and the device's name.
class JSystem {
public:
    // Since 1970-01-01 00:00:00 UTC.
    static int64_t CurrentTimeMillis();

    // For an Array or a FixedArray on either side. The ranges may overlap; one that does not fit copies nothing.
    template <class Source, class Destination>
    static void Arraycopy(const Source& src, int src_position, Destination&& dst, int dst_position, int length) {
        CheckRange(src_position, length, src.Length());
        CheckRange(dst_position, length, dst.Length());
        const auto* from = src.begin() + src_position;
        auto* to = dst.begin() + dst_position;
        if (dst_position <= src_position) std::copy_n(from, length, to);
        else std::copy_backward(from, from + length, to + length);
    }
    // Throws unless `length` elements from `position` on lie within `size`.
    static void CheckRange(int position, int length, int size);

    // Memory is freed at once, so there is never anything to collect.
    static void Gc() {}
    // Knows only "microedition.platform" and "Platform", the device's model name.
    static std::optional<String> GetProperty(const String& key);
};
