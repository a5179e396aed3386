#include "framework/util/RecordArrays.h"

#include "framework/util/Property.h"
#include "framework/util/RecordItems.h"
#include "framework/util/SecureProperty.h"

using namespace record_items;

template <class Record, class Int, class Long, class Text>
RecordArrays<Record, Int, Long, Text>::RecordArrays(const Array<Ref<Record>>& pros, const Array<int>& ints,
                                                    const Array<int64_t>& lngs, const Array<String>& strs,
                                                    const Array<Bytes>& bins) {
    SetData(ints);
    SetData(lngs);
    SetData(strs);
    SetData(bins);
    SetData(pros);
}

template <class Record, class Int, class Long, class Text>
RecordArrays<Record, Int, Long, Text>::RecordArrays(const RecordArrays& record) : TypedRecord() {
    *this = record;
}

template <class Record, class Int, class Long, class Text>
RecordArrays<Record, Int, Long, Text>::RecordArrays(const Ref<Record>& record) {
    if (record) *this = *record;
}

template <class Record, class Int, class Long, class Text>
RecordArrays<Record, Int, Long, Text>& RecordArrays<Record, Int, Long, Text>::operator=(const RecordArrays& record) {
    ints = Copy(record.ints);
    lngs = Copy(record.lngs);
    strs = CopyTexts(record.strs);
    bins = CopyBlocks(record.bins);
    pros = NewEach<Record>(record.pros);
    return *this;
}

template <class Record, class Int, class Long, class Text>
void RecordArrays<Record, Int, Long, Text>::SetData(const Array<Ref<Record>>& data) {
    pros = NewEach<Record>(data);
}

template <class Record, class Int, class Long, class Text>
void RecordArrays<Record, Int, Long, Text>::SetData(const Array<int>& data) {
    ints = FromPlain<Int>(data);
}

template <class Record, class Int, class Long, class Text>
void RecordArrays<Record, Int, Long, Text>::SetData(const Array<int64_t>& data) {
    lngs = FromPlain<Long>(data);
}

template <class Record, class Int, class Long, class Text>
void RecordArrays<Record, Int, Long, Text>::SetData(const Array<String>& data) {
    strs = FromPlain<Text>(data);
}

template <class Record, class Int, class Long, class Text>
void RecordArrays<Record, Int, Long, Text>::SetData(const Array<Bytes>& data) {
    bins = CopyBlocks(data);
}

template <class Record, class Int, class Long, class Text>
void RecordArrays<Record, Int, Long, Text>::Read(InputStream& stream, int type, int size, const Bytes& /*ids*/) {
    WithItems(*this, type, [&](auto& items) { ReadItems(stream, size, items); });
}

template <class Record, class Int, class Long, class Text>
void RecordArrays<Record, Int, Long, Text>::Write(OutputStream& os, int type) const {
    WithItems(*this, type, [&](const auto& items) { WriteItems(os, items); });
}

template <class Record, class Int, class Long, class Text>
int RecordArrays<Record, Int, Long, Text>::Size(int type) const {
    int size = 0;
    WithItems(*this, type, [&](const auto& items) { size = Count(items); });
    return size;
}

template class RecordArrays<Property, int, int64_t, String>;
template class RecordArrays<SecureProperty, Ref<SecureInt>, Ref<SecureLong>, Ref<SecureString>>;
