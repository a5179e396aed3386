#pragma once

#include "framework/compat/Types.h"

// A Huffman coder. A block is its number of bits (32-bit, big-endian), its code tree and the codes, packed least
// significant bit first. Null and empty arrays pass through unchanged.
class Compressor {
public:
    static Bytes Compress(const Bytes& data);
    // Throws on a damaged block.
    static Bytes Expand(const Bytes& data);
};
