#include "framework/util/SecureString.h"

#include "framework/compat/StringEx.h"
#include "framework/util/SecureNumber.h"

Ref<SecureString> SecureString::ValueOf(const std::optional<String>& str) {
    return str ? New<SecureString>(*str) : nullptr;
}

std::optional<String> SecureString::ToString(const Ref<SecureString>& str) {
    return str ? std::optional(str->Get()) : std::nullopt;
}

void SecureString::Arraycopy(const Array<Ref<SecureString>>& srcArray, int srcIndex,
                             const Array<Ref<SecureString>>& dstArray, int dstIndex, int length) {
    for (int i = 0; i < length; ++i) dstArray[dstIndex + i] = ValueOf(ToString(srcArray[srcIndex + i]));
}

SecureString& SecureString::Set(const String& value) {
    bitmask_ = SecureNumber::NewMask();
    value_.clear();
    for (const char16_t unit : value) value_ += Generate(unit);
    return *this;
}

String SecureString::Get() const {
    String text;
    for (const char16_t unit : value_) text += Generate(unit);
    return text;
}

void SecureString::Generate(const Array<char16_t>& from, const Array<char16_t>& to) const {
    for (int i = 0; i < from.Length(); ++i) to[i] = Generate(from[i]);
}

Bytes SecureString::GetBytes() const {
    return StringEx::GetBytes(Get());
}

int SecureString::GetHashCode() const {
    int hash = 0;
    for (const char16_t unit : value_) hash ^= unit;
    return hash;
}
