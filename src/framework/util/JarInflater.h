#pragma once

#include <map>

#include "framework/compat/InputStream.h"

// Reads a packaged ".dat" archive. Names are matched without regard to case, their density and language variants
// first, and each entry passes through the active language pack.
class JarInflater {
public:
    static constexpr int FLAG_DEFLATE = 1;

    explicit JarInflater(const Bytes& data);
    // Loose files in that folder of the packaged assets come before the entries of the folder's own archive.
    explicit JarInflater(const String& directory);
    void Close();

    // Ends in "/"; empty for a reader made from bytes.
    const String& GetDirectory() const { return directory_; }
    // For a directory, only loose files count.
    bool Exist(const String& name) const;
    // Null when there is no such entry.
    Ref<InputStream> GetInputStream(const String& name) const;
    Bytes GetData(const String& name) const;
    // -1 when there is no such entry.
    int64_t GetSize(const String& name) const;
    // In lower case and in the archive's order; null for a directory.
    Array<String> GetFiles() const;

    // The packaged asset `file` or `file`.bytes; null when there is neither.
    static Ref<InputStream> GetResourceAsStream(const String& file);
    static bool CheckResourceAsStream(const String& file);
    String ConvertExtension(const String& file) const;

private:
    struct FileInfo {
        String Name;
        int Offset = 0;
        int Size = 0;
        uint8_t Flag = 0;
    };

    bool IsDirectory() const { return !directory_.IsEmpty(); }
    void _load(InputStream& stream);
    const FileInfo* _search(const String& name) const;
    Bytes ReadEntry(const String& name) const;

    std::map<String, FileInfo> files_;  // by lower-cased name
    Vector<String> order_;              // the keys of files_ as they were stored
    Bytes data_;
    String directory_;
};
