// Builds a table of records from its text file.
#pragma once

#include <exception>

#include "framework/compat/Types.h"
#include "framework/util/StringUtil.h"

// One record for each line. A malformed line, which an empty one is too, throws an error that names it.
template <class Record>
Array<Ref<Record>> ParseDataTable(const Array<String>& lines, const String& fileName) {
    Array<Ref<Record>> table(lines.Length());
    for (int i = 0; i < lines.Length(); ++i) {
        try {
            table[i] = New<Record>(lines[i]);
        } catch (const std::exception&) {
            throw FormatException(Concat(fileName, u": line ", i + 1, u" is malformed"), std::current_exception());
        }
    }
    return table;
}

template <class Record>
Array<Ref<Record>> LoadDataTable(JarInflater& archive, const String& fileName) {
    const Array<String> lines = StringUtil::LoadStringArray(archive, fileName);
    if (!lines) throw IOException(Concat(fileName, u" is missing from the data archive"));
    return ParseDataTable<Record>(lines, fileName);
}

// The error for a packaged data file that cannot be read whole; `cause`, when there is one, says why.
inline IOException DamagedDataFile(const String& file, const std::exception* cause = nullptr) {
    if (!cause) return IOException(Concat(u"the game's data file ", file, u" is damaged; install the game again"));
    return IOException(
        Concat(u"the game's data file ", file, u" is damaged (", ExceptionText(*cause), u"); install the game again"),
        std::current_exception());
}
