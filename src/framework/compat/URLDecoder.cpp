/*
 * Collects the bytes of escapes and plain runs in one buffer and decodes it at the end, since a
 * character may span several escapes, as in %E3%81%82.
 */
#include "framework/compat/URLDecoder.h"

#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/compat/JInteger.h"
#include "framework/compat/JString.h"

String URLDecoder::Decode(const String& s, const String& enc) {
    ByteArrayOutputStream bytes;
    for (int i = 0; i < s.Length();) {
        if (s[i] == u'%') {
            bytes.Write(JInteger::ParseInt(s.Substring(i + 1, i + 3), 16));
            i += 3;
            continue;
        }
        // A whole run at once keeps surrogate pairs together.
        const int start = i;
        while (i < s.Length() && s[i] != u'%') ++i;
        // "+" is replaced in plain runs only, so an escaped %2B stays a plus.
        bytes.Write(JString::GetBytes(s.Substring(start, i).Replace(u"+", u" "), enc));
    }
    return JString::New(bytes.ToByteArray(), enc);
}
