#include "framework/util/MD5.h"

#include <openssl/evp.h>

String MD5::GetValue(const Bytes& buf) {
    uint8_t digest[16];
    if (!EVP_Digest(buf.begin(), static_cast<size_t>(buf.Length()), digest, nullptr, EVP_md5(), nullptr)) {
        throw NotSupportedException(u"this system does not allow MD5");
    }
    constexpr std::u16string_view DIGITS = u"0123456789abcdef";
    String text;
    for (const uint8_t byte : digest) text += Concat(DIGITS[byte >> 4], DIGITS[byte & 15]);
    return text;
}
