#include "framework/util/SecureProperty.h"

#include "framework/util/RecordItems.h"

using namespace record_items;

void SecureProperty::SetData(const Array<Ref<SecureInt>>& data) {
    ints = Copy(data);
}

void SecureProperty::SetData(const Array<Ref<SecureLong>>& data) {
    lngs = Copy(data);
}

void SecureProperty::SetData(const Array<Ref<SecureString>>& data) {
    strs = CopyTexts(data);
}
