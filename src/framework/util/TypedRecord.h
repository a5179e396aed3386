#pragma once

#include "framework/compat/Types.h"

class InputStream;
class OutputStream;

// The stored form that Property and SecureProperty share: a count of sections, then for each kind of item its number,
// its count and its items.
class TypedRecord {
public:
    static constexpr int TYPE_RECORD = 0;
    static constexpr int TYPE_INT = 1;
    static constexpr int TYPE_LONG = 2;
    static constexpr int TYPE_STRING = 3;
    static constexpr int TYPE_BINARY = 4;

    virtual ~TypedRecord() = default;
    static constexpr int GetTypeNum() { return 5; }

    // A null array takes all stored items. Any other keeps its length, at every depth: surplus items are dropped and
    // missing ones keep their values, so a save of another version still loads.
    void Load(const Bytes& data);
    void Load(InputStream& stream);
    Bytes ToByteArray() const;
    void ToByteArray(OutputStream& os) const;

    // The items of one kind, without their section's header.
    virtual void Read(InputStream& stream, int type, int size, const Bytes& ids) = 0;
    virtual void Write(OutputStream& os, int type) const = 0;
    // 0 for a null array or an unknown kind.
    virtual int Size(int type) const = 0;
};
