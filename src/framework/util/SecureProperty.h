#pragma once

#include "framework/util/RecordArrays.h"
#include "framework/util/SecureInt.h"
#include "framework/util/SecureLong.h"
#include "framework/util/SecureString.h"

// A Property whose numbers and texts stay masked in memory; each reads what the other wrote. A copy has its own
// records, texts and blocks, but shares the number objects with its source.
class SecureProperty : public RecordArrays<SecureProperty, Ref<SecureInt>, Ref<SecureLong>, Ref<SecureString>> {
public:
    using RecordArrays::RecordArrays;
    using RecordArrays::SetData;

    // The same number objects, in a new array.
    void SetData(const Array<Ref<SecureInt>>& data);
    void SetData(const Array<Ref<SecureLong>>& data);
    // Copies under new masks; null stays null.
    void SetData(const Array<Ref<SecureString>>& data);
};
