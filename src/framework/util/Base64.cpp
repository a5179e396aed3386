/*
 * Converts between bytes and Base64 text with OpenSSL's block functions; Decode first checks
 * length and padding itself, because the library is less strict about them.
 */
#include "framework/util/Base64.h"

#include <openssl/evp.h>

#include <string>

String Base64::Encode(const Bytes& bytes) {
    // Four characters for every three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8. The library's
    // closing zero lands on the string's own terminator.
    std::string text((static_cast<size_t>(bytes.Length()) + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<uint8_t*>(text.data()), bytes.begin(), bytes.Length());
    return String::FromUtf8(text);
}

Bytes Base64::Decode(const String& str) {
    constexpr const char* ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text = str.ToUtf8();
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

    // The library takes "=" anywhere, and decodes it as zero bits.
    const std::string padding = text.substr(std::min(text.find_first_not_of(ALPHABET), text.size()));
    if (text.size() % 4 != 0 || !(padding.empty() || padding == "=" || padding == "==")) return nullptr;

    const int length = static_cast<int>(text.size());
    const Bytes padded(length / 4 * 3);
    if (EVP_DecodeBlock(padded.begin(), reinterpret_cast<const uint8_t*>(text.data()), length) < 0) return nullptr;
    // The library counts padding as data: "QQ==" fills three bytes, of which two are cut to leave
    // 0x41.
    return Bytes::CopyOf(ArrayView(padded.begin(), padded.Length() - static_cast<int>(padding.size())));
}
