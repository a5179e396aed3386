#include "framework/util/Property.h"

#include "framework/util/RecordItems.h"

using namespace record_items;

Property::Property(const Array<Ref<Property>>& pros, const Array<int>& ints, const Array<int64_t>& lngs,
                   const Array<String>& strs, const Array<Bytes>& bins) {
    SetData(ints);
    SetData(lngs);
    SetData(strs);
    SetData(bins);
    SetData(pros);
}

Property::Property(const Property& property) : TypedRecord() {
    *this = property;
}

Property::Property(const Ref<Property>& property) {
    if (property) *this = *property;
}

Property& Property::operator=(const Property& property) {
    SetData(property.ints);
    SetData(property.lngs);
    SetData(property.strs);
    SetData(property.bins);
    SetData(property.pros);
    return *this;
}

void Property::SetData(const Array<Ref<Property>>& data) {
    pros = NewEach<Property>(data);
}

void Property::SetData(const Array<int>& data) {
    ints = Copy(data);
}

void Property::SetData(const Array<int64_t>& data) {
    lngs = Copy(data);
}

void Property::SetData(const Array<String>& data) {
    strs = Copy(data);
}

void Property::SetData(const Array<Bytes>& data) {
    bins = CopyBlocks(data);
}

void Property::Read(InputStream& stream, int type, int size, const Bytes& /*ids*/) {
    WithItems(*this, type, [&](auto& items) { ReadItems(stream, size, items); });
}

void Property::Write(OutputStream& os, int type) const {
    WithItems(*this, type, [&](const auto& items) { WriteItems(os, items); });
}

int Property::Size(int type) const {
    int size = 0;
    WithItems(*this, type, [&](const auto& items) { size = Count(items); });
    return size;
}
