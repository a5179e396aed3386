#include "framework/util/SecureProperty.h"

#include "framework/util/RecordItems.h"

using namespace record_items;

SecureProperty::SecureProperty(const Array<Ref<SecureProperty>>& pros, const Array<int>& ints,
                               const Array<int64_t>& lngs, const Array<String>& strs, const Array<Bytes>& bins) {
    SetData(ints);
    SetData(lngs);
    SetData(strs);
    SetData(bins);
    SetData(pros);
}

SecureProperty::SecureProperty(const SecureProperty& property) : TypedRecord() {
    *this = property;
}

SecureProperty::SecureProperty(const Ref<SecureProperty>& property) {
    if (property) *this = *property;
}

SecureProperty& SecureProperty::operator=(const SecureProperty& property) {
    SetData(property.ints);
    SetData(property.lngs);
    SetData(property.strs);
    SetData(property.bins);
    SetData(property.pros);
    return *this;
}

void SecureProperty::SetData(const Array<Ref<SecureProperty>>& data) {
    pros = NewEach<SecureProperty>(data);
}

void SecureProperty::SetData(const Array<int>& data) {
    ints = NewEach<SecureInt>(data);
}

void SecureProperty::SetData(const Array<int64_t>& data) {
    lngs = NewEach<SecureLong>(data);
}

void SecureProperty::SetData(const Array<String>& data) {
    strs = NewEach<SecureString>(data);
}

void SecureProperty::SetData(const Array<Ref<SecureInt>>& data) {
    ints = Copy(data);
}

void SecureProperty::SetData(const Array<Ref<SecureLong>>& data) {
    lngs = Copy(data);
}

void SecureProperty::SetData(const Array<Ref<SecureString>>& data) {
    strs = Copy(data);
    SecureString::Arraycopy(strs, 0, strs, 0, Count(strs));
}

void SecureProperty::SetData(const Array<Bytes>& data) {
    bins = CopyBlocks(data);
}

void SecureProperty::Read(InputStream& stream, int type, int size, const Bytes& /*ids*/) {
    WithItems(*this, type, [&](auto& items) { ReadItems(stream, size, items); });
}

void SecureProperty::Write(OutputStream& os, int type) const {
    WithItems(*this, type, [&](const auto& items) { WriteItems(os, items); });
}

int SecureProperty::Size(int type) const {
    int size = 0;
    WithItems(*this, type, [&](const auto& items) { size = Count(items); });
    return size;
}
