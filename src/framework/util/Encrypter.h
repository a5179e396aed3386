#pragma once

#include "framework/compat/Types.h"

// Scrambles bytes in place by XOR with a repeating key. It deters casual editing and is no cipher.
class Encrypter {
public:
    // Set once at start-up; until then the key changes nothing.
    static void SetEncryptionKey(const Bytes& key) { key_ = key; }

    static void Encode(const Bytes& src) { Encode(src, key_); }
    static void Encode(const Bytes& src, const Bytes& key) {
        for (int i = 0; i < src.Length(); ++i) src[i] ^= key[Mod(i, key.Length())];
    }
    static void Decode(const Bytes& src) { Encode(src); }
    static void Decode(const Bytes& src, const Bytes& key) { Encode(src, key); }

private:
    static inline Bytes key_ = Bytes(1);
};
