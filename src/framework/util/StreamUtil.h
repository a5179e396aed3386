#pragma once

#include "framework/compat/InputStream.h"
#include "framework/compat/OutputStream.h"
#include "framework/util/Vector3D.h"

class SecureString;

// The binary encoding of every save, archive and message: big-endian numbers, and blocks and UTF-8 texts after a
// 32-bit length that is -1 for none. Reading past the end throws EOFException.
class StreamUtil {
public:
    // These two keep the low bits.
    static void WriteByte(OutputStream& os, int data);
    static void WriteShort(OutputStream& os, int data);
    static void WriteBoolean(OutputStream& os, bool data);
    static void WriteInt(OutputStream& os, int data);
    static void WriteLong(OutputStream& os, int64_t data);
    static void WriteFloat(OutputStream& os, float data);
    static void WriteVector3D(OutputStream& os, const Vector3D& value);
    // With `size` the length comes first, and `data` may be null.
    static void Write(OutputStream& os, const Bytes& data, bool size = false);
    static void WriteString(OutputStream& os, const String& data);
    static void WriteString(OutputStream& os, const SecureString& data);
    static void WriteOptionalString(OutputStream& os, const std::optional<String>& data);

    static int8_t ReadByte(InputStream& stream);
    static int16_t ReadShort(InputStream& stream);
    // True only for the byte 1.
    static bool ReadBoolean(InputStream& stream);
    static int ReadInt(InputStream& stream);
    static int64_t ReadLong(InputStream& stream);
    static float ReadFloat(InputStream& stream);
    static Vector3D ReadVector3D(InputStream& stream);
    // Exactly `size` bytes; null for -1. Memory is taken as the bytes arrive, so a false size costs none.
    static Bytes Read(InputStream& stream, int size);
    // With `size` a block after its length, otherwise all that is left.
    static Bytes Read(InputStream& stream, bool size);
    static Bytes Read(InputStream& stream);
    // No text reads as the empty one; ReadOptionalString tells them apart.
    static String ReadString(InputStream& stream);
    static std::optional<String> ReadOptionalString(InputStream& stream);
};
