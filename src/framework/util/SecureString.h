#pragma once

#include <string>

#include "framework/compat/Types.h"

// A text that lies in memory only under a mask, and converts to and from String. It takes no lock. Where there may be
// no text at all, it is held as a Ref.
class SecureString {
public:
    SecureString() = default;
    SecureString(const String& value) { Set(value); }
    SecureString(const SecureString& src) : SecureString(src.Get()) {}
    SecureString& operator=(const SecureString& src) { return Set(src.Get()); }

    // Both pass an absent text on.
    static Ref<SecureString> ValueOf(const std::optional<String>& str);
    static std::optional<String> ToString(const Ref<SecureString>& str);
    // The copies are new objects; null stays null.
    static void Arraycopy(const Array<Ref<SecureString>>& srcArray, int srcIndex,
                          const Array<Ref<SecureString>>& dstArray, int dstIndex, int length);

    SecureString& Set(const String& value);
    String Get() const;
    String ToString() const { return Get(); }
    operator String() const { return Get(); }

    // Masks plain characters, or unmasks masked ones.
    char16_t Generate(char16_t value) const { return static_cast<char16_t>(value ^ bitmask_); }
    void Generate(const Array<char16_t>& from, const Array<char16_t>& to) const;

    int Length() const { return static_cast<int>(value_.size()); }
    Bytes GetBytes() const;
    bool Equals(const String& anObject) const { return Get() == anObject; }
    bool Equals(const SecureString& anObject) const { return Get() == anObject.Get(); }
    bool StartsWith(const String& prefix) const { return Get().StartsWith(prefix); }
    bool EndsWith(const String& suffix) const { return Get().EndsWith(suffix); }
    int IndexOf(char16_t ch) const { return Get().IndexOf(ch); }
    // Of the masked characters, so equal texts may differ in it.
    int GetHashCode() const;

private:
    int64_t bitmask_ = 0;
    std::u16string value_;
};
