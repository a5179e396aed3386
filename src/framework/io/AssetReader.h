#pragma once

#include "framework/compat/InputStream.h"

// Reads the files packaged in Data/. Any thread may use it.
class AssetReader {
public:
    static constexpr FixedArray<const char16_t*, 4> DPI_FOLDERS = {u"drawable-ldpi", u"drawable-mdpi", u"drawable-hdpi",
                                                                   u"drawable-xhdpi"};

    // With `encrypt`, top-level ".dat" and ".bytes" files are unscrambled with the key of the saves from now on.
    // The checksums are kept but never compared.
    static void SetSecurity(const Array<int64_t>& crcTable, bool encrypt);

    // Goes by the packaged list of files, when there is one, and ignores extensions.
    static bool Exist(const String& file);
    // Null when there is no such file.
    static Bytes GetData(const String& file);
    static Ref<InputStream> GetInputStream(const String& file);

    // The names under which an archive may hold `file`, the best first: by density, then by language, the plain
    // name last.
    static Array<String> GetAccessFilesList(const String& file);
    // The index into DPI_FOLDERS for a display density.
    static int DensityClass(float density);

private:
    static Bytes _getData(const String& file);

    static inline Array<int64_t> crcTable_;
    static inline bool encrypt_ = false;
};
