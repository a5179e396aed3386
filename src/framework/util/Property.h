#pragma once

#include "framework/util/TypedRecord.h"

// The record of the saves: five arrays, each of which may be null, and one of which holds further records.
// Constructors and SetData copy what they are given, down to the bytes.
class Property : public TypedRecord {
public:
    Property() = default;
    Property(const Array<Ref<Property>>& pros, const Array<int>& ints, const Array<int64_t>& lngs,
             const Array<String>& strs, const Array<Bytes>& bins);
    Property(const Property& property);
    // Null gives an empty record.
    explicit Property(const Ref<Property>& property);
    Property& operator=(const Property& property);

    void SetData(const Array<Ref<Property>>& data);
    void SetData(const Array<int>& data);
    void SetData(const Array<int64_t>& data);
    void SetData(const Array<String>& data);
    void SetData(const Array<Bytes>& data);

    void Read(InputStream& stream, int type, int size, const Bytes& ids) override;
    void Write(OutputStream& os, int type) const override;
    int Size(int type) const override;

    Array<Ref<Property>> pros;
    Array<int> ints;
    Array<int64_t> lngs;
    Array<String> strs;
    Array<Bytes> bins;
};
