#pragma once

#include <type_traits>
#include <vector>

#include "framework/util/SecureInt.h"
#include "framework/util/SecureLong.h"
#include "framework/util/SecureString.h"
#include "framework/util/StreamUtil.h"
#include "framework/util/StringUtil.h"
#include "framework/util/TypedRecord.h"

// How Property and SecureProperty copy, read and write their arrays, for every type of item.
namespace record_items {

template <class T>
int Count(const Array<T>& items) {
    return items ? items.Length() : 0;
}

// Null stays null.
template <class T, class Convert>
auto Map(const Array<T>& items, Convert convert) {
    Array<std::invoke_result_t<Convert, const T&>> result;
    if (items) result = decltype(result)(items.Length());
    for (int i = 0; i < Count(items); ++i) result[i] = convert(items[i]);
    return result;
}

template <class T>
Array<T> Copy(const Array<T>& items) {
    return items ? items.Clone() : nullptr;
}

inline Array<Bytes> CopyBlocks(const Array<Bytes>& blocks) {
    return Map(blocks, [](const Bytes& block) { return block.Clone(); });
}

// A new T for each item.
template <class T, class Item>
Array<Ref<T>> NewEach(const Array<Item>& items) {
    return Map(items, [](const Item& item) { return New<T>(item); });
}

template <class T>
struct Held;
template <class T>
struct Held<Ref<T>> {
    using Type = T;
};

// Items of the record's own kind made from plain values: copies of them, or a new masked holder for each.
template <class Item, class Plain>
Array<Item> FromPlain(const Array<Plain>& values) {
    if constexpr (std::is_same_v<Item, Plain>) return Copy(values);
    else return NewEach<typename Held<Item>::Type>(values);
}

inline Array<String> CopyTexts(const Array<String>& texts) {
    return Copy(texts);
}
// Each text under a new mask.
inline Array<Ref<SecureString>> CopyTexts(const Array<Ref<SecureString>>& texts) {
    Array<Ref<SecureString>> copies = Copy(texts);
    SecureString::Arraycopy(copies, 0, copies, 0, Count(copies));
    return copies;
}

inline void WriteItem(OutputStream& os, int item) {
    StreamUtil::WriteInt(os, item);
}
inline void WriteItem(OutputStream& os, int64_t item) {
    StreamUtil::WriteLong(os, item);
}
inline void WriteItem(OutputStream& os, const String& item) {
    StreamUtil::WriteString(os, item);
}
inline void WriteItem(OutputStream& os, const Bytes& item) {
    StreamUtil::Write(os, item, true);
}
template <class T>
void WriteItem(OutputStream& os, const Ref<T>& item) {
    if constexpr (std::is_base_of_v<TypedRecord, T>) WriteItem(os, item->ToByteArray());
    else WriteItem(os, item->Get());
}

template <class T>
void WriteItems(OutputStream& os, const Array<T>& items) {
    for (int i = 0; i < Count(items); ++i) WriteItem(os, items[i]);
}

inline void ReadItem(InputStream& stream, int& item) {
    item = StreamUtil::ReadInt(stream);
}
inline void ReadItem(InputStream& stream, int64_t& item) {
    item = StreamUtil::ReadLong(stream);
}
inline void ReadItem(InputStream& stream, Bytes& item) {
    item = StreamUtil::Read(stream, true);
}
inline void ReadItem(InputStream& stream, String& item) {
    item = StringUtil::GetString(StreamUtil::Read(stream, true));
}
inline void ReadItem(InputStream& stream, Ref<SecureInt>& item) {
    item->Set(StreamUtil::ReadInt(stream));
}
inline void ReadItem(InputStream& stream, Ref<SecureLong>& item) {
    item->Set(StreamUtil::ReadLong(stream));
}
inline void ReadItem(InputStream& stream, Ref<SecureString>& item) {
    item = New<SecureString>(StringUtil::GetString(StreamUtil::Read(stream, true)));
}
// Loading into a copy carries the sizes and defaults of the present record down the tree.
template <std::derived_from<TypedRecord> Record>
void ReadItem(InputStream& stream, Ref<Record>& item) {
    const Ref<Record> loaded = New<Record>(item);
    loaded->Load(StreamUtil::Read(stream, true));
    item = loaded;
}

template <class T>
T ReadNewItem(InputStream& stream) {
    T item{};
    if constexpr (std::is_same_v<T, Ref<SecureInt>>) item = New<SecureInt>();
    if constexpr (std::is_same_v<T, Ref<SecureLong>>) item = New<SecureLong>();
    ReadItem(stream, item);
    return item;
}

// A surplus text is never decoded, so it may be absent.
template <class T>
void DropItem(InputStream& stream) {
    if constexpr (std::is_same_v<T, String> || std::is_same_v<T, Ref<SecureString>>) StreamUtil::Read(stream, true);
    else ReadNewItem<T>(stream);
}

// The array grows as the items arrive, so a false count costs no memory. It keeps those read before a failure.
template <class T>
void ReadNewItems(InputStream& stream, int size, Array<T>& items) {
    if (size < 0) ThrowNegativeLength(size);
    std::vector<T> arrived;
    try {
        for (int i = 0; i < size; ++i) arrived.push_back(ReadNewItem<T>(stream));
    } catch (const std::exception&) {
        items = Array<T>::CopyOf(arrived);
        throw;
    }
    items = Array<T>::CopyOf(arrived);
}

template <class T>
void ReadItems(InputStream& stream, int size, Array<T>& items) {
    if (!items) return ReadNewItems(stream, size, items);
    for (int i = 0; i < size; ++i) {
        if (i < items.Length()) ReadItem(stream, items[i]);
        else DropItem<T>(stream);
    }
}

// Calls `use` with the record's array of that kind, and not at all for an unknown kind.
template <class Record, class Use>
void WithItems(Record& record, int type, Use use) {
    switch (type) {
        case TypedRecord::TYPE_RECORD: use(record.pros); break;
        case TypedRecord::TYPE_INT: use(record.ints); break;
        case TypedRecord::TYPE_LONG: use(record.lngs); break;
        case TypedRecord::TYPE_STRING: use(record.strs); break;
        case TypedRecord::TYPE_BINARY: use(record.bins); break;
        default: break;
    }
}

}  // namespace record_items
