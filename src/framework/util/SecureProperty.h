#pragma once

#include "framework/util/SecureInt.h"
#include "framework/util/SecureLong.h"
#include "framework/util/SecureString.h"
#include "framework/util/TypedRecord.h"

// A Property whose numbers and texts stay masked in memory; each reads what the other wrote. A copy has its own
// records, texts and blocks, but shares the number objects with its source.
class SecureProperty : public TypedRecord {
public:
    SecureProperty() = default;
    SecureProperty(const Array<Ref<SecureProperty>>& pros, const Array<int>& ints, const Array<int64_t>& lngs,
                   const Array<String>& strs, const Array<Bytes>& bins);
    SecureProperty(const SecureProperty& property);
    // Null gives an empty record.
    explicit SecureProperty(const Ref<SecureProperty>& property);
    SecureProperty& operator=(const SecureProperty& property);

    void SetData(const Array<Ref<SecureProperty>>& data);
    void SetData(const Array<int>& data);
    void SetData(const Array<int64_t>& data);
    void SetData(const Array<String>& data);
    void SetData(const Array<Ref<SecureInt>>& data);
    void SetData(const Array<Ref<SecureLong>>& data);
    void SetData(const Array<Ref<SecureString>>& data);
    void SetData(const Array<Bytes>& data);

    void Read(InputStream& stream, int type, int size, const Bytes& ids) override;
    void Write(OutputStream& os, int type) const override;
    int Size(int type) const override;

    Array<Ref<SecureProperty>> pros;
    Array<Ref<SecureInt>> ints;
    Array<Ref<SecureLong>> lngs;
    Array<Ref<SecureString>> strs;
    Array<Bytes> bins;
};
