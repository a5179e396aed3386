#pragma once

#include "framework/util/TypedRecord.h"

// The five arrays of a saved record, each of which may be null, and how they are filled, copied, read and written.
// Property keeps plain numbers and texts in them, SecureProperty masked ones; the stored form is the same.
template <class Record, class Int, class Long, class Text>
class RecordArrays : public TypedRecord {
public:
    RecordArrays() = default;
    // Fills the arrays from plain values in the order ints, lngs, strs, bins, pros; a null array stays null.
    RecordArrays(const Array<Ref<Record>>& pros, const Array<int>& ints, const Array<int64_t>& lngs,
                 const Array<String>& strs, const Array<Bytes>& bins);
    // New arrays with new nested records, texts and blocks; masked numbers are the same objects as the source's.
    RecordArrays(const RecordArrays& record);
    // Null gives an empty record.
    explicit RecordArrays(const Ref<Record>& record);
    RecordArrays& operator=(const RecordArrays& record);

    // Deep copies; a null element becomes an empty record.
    void SetData(const Array<Ref<Record>>& data);
    void SetData(const Array<int>& data);
    void SetData(const Array<int64_t>& data);
    void SetData(const Array<String>& data);
    void SetData(const Array<Bytes>& data);

    void Read(InputStream& stream, int type, int size, const Bytes& ids) override;
    void Write(OutputStream& os, int type) const override;
    int Size(int type) const override;

    Array<Ref<Record>> pros;
    Array<Int> ints;
    Array<Long> lngs;
    Array<Text> strs;
    Array<Bytes> bins;
};
