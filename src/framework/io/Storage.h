#pragma once

#include "framework/compat/Types.h"

// Whole files by name, on four media. A name may hold subfolders, and one that ends in "/" is a folder. On the two
// media of real files, a name that contains ":" is a full path, and a refused access throws NotPermitException.
class Storage {
public:
    static constexpr int MEDIA_FILES = 1;
    static constexpr int MEDIA_HEAP = 2;    // in memory, for the life of the process
    static constexpr int MEDIA_ASSETS = 3;  // packaged, read-only
    static constexpr int MEDIA_RECORDS = 4;

    Storage(String folder, int media, bool security);

    // Only records the settings; the folders do not derive from them.
    static void Setup(int access, int share, const String& root);
    // Null for an unknown medium.
    static Ref<Storage> Open(int media, bool security);
    // Empty for a medium without a folder.
    static String GetFolder(int media);

    static Bytes Read(int media, bool security, const String& filename);
    static void Write(int media, bool security, const String& filename, const Bytes& data);
    static bool Exists(int media, const String& filename);

    // Null when there is no such file.
    Bytes Read(const String& filename) const;
    void Write(const String& filename, const Bytes& data) const;
    bool Exists(const String& filename) const;
    void Delete(const String& filename) const;
    // For the two media of real files only: false when the new name is taken.
    bool Rename(const String& from, const String& to) const;
    // -1 when there is no such file; the largest int for a file beyond it.
    int GetSize(const String& filename) const;
    // Null for the packaged assets.
    Array<String> GetFiles() const;
    // The position of a name in the heap, or -1.
    int _SearchHeapFile(const String& filename) const;
    void Close() { folder_ = {}; }

    static inline int access_ = 0;
    static inline int share_ = 0;
    static inline String root_;

private:
    bool IsHeap() const;
    bool IsFileSystem() const { return media_ == MEDIA_FILES || media_ == MEDIA_RECORDS; }
    std::string PathOf(const String& filename) const;

    String folder_;
    int media_ = 0;
    bool security_ = false;
};
